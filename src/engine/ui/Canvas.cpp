// Canvas scaling.
#include "engine/ui/Canvas.h"

#include "engine/scene/Fields.h"

#include <cmath>

namespace engine {

// Blends the width and height ratios as logarithms to get pixels per unit.
float Canvas::scaleFactor(Vec2 screen) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    float byWidth = std::log2(screen.x / referenceResolution.x);
    float byHeight = std::log2(screen.y / referenceResolution.y);
    // Ratios 4 and 1 with match 0.5: logs 2 and 0 blend to 1, giving scale 2.
    return std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
}

void Canvas::declareFields(Fields& f) {
    f("referenceResolution", referenceResolution)("matchWidthOrHeight", matchWidthOrHeight)(
        "sortOrder", sortOrder)("enabled", enabled);
}

} // namespace engine
