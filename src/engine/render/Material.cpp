// Named material properties.
#include "engine/render/Material.h"

namespace engine {

// Looks up named properties in two separate maps and inserts nothing when a name is missing.
float Material::getFloat(const std::string& property, float fallback) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}

Vec4 Material::getVector(const std::string& property) const {
    auto it = vectors_.find(property);
    return it == vectors_.end() ? Vec4{0, 0, 0, 0} : it->second;
}

// Tells a stored zero from a missing property, which the getters can't by default.
bool Material::hasProperty(const std::string& property) const {
    return floats_.contains(property) || vectors_.contains(property);
}

} // namespace engine
