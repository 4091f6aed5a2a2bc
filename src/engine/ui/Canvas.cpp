// Canvas scaling.
#include "engine/ui/Canvas.h"

#include "engine/scene/Fields.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Canvas::scaleFactor(const World& world, Vec2 screen) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // Blending logarithms lets opposite ratios cancel: an 800x600 reference on a 1600x300 screen
    // gives 1 and -1, so a match of 0.5 yields scale 1, where averaging the ratios would give
    // 1.25.
    float byWidth = std::log2(screen.x / referenceResolution.x);
    float byHeight = std::log2(screen.y / referenceResolution.y);
    const float fitted = std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
    if (!world.isPhone() || phoneMinScale <= 0) return fitted;
    // Density turns the CSS-pixel floor into screen pixels: 0.5 at density 3 gives 1.5.
    return std::max(fitted, phoneMinScale * world.pixelDensity());
}

void Canvas::declareFields(Fields& f) {
    f("referenceResolution", referenceResolution)("matchWidthOrHeight", matchWidthOrHeight)(
        "sortOrder", sortOrder)("phoneMinScale", phoneMinScale)("enabled", enabled);
}

} // namespace engine
