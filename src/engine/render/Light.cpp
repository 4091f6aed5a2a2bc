// Light content fields.
#include "engine/render/Light.h"

#include "engine/scene/Fields.h"

namespace engine {

// Lists each setting declared by Light under its own name; a new one must be added here too.
void Light::declareFields(Fields& f) {
    f("color", color)("intensity", intensity)("ambient", ambient)("shadows", shadows)(
        "shadowStrength", shadowStrength)("shadowSoftness", shadowSoftness)("enabled", enabled);
}

} // namespace engine
