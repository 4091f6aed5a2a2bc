// Material: how a surface looks — shader, main colour, texture and named properties.
#pragma once

#include "engine/math/Rgba.h"

#include <array>
#include <map>
#include <string>

namespace engine {

using Vec4 = std::array<float, 4>;

class Material {
public:
    std::string name;
    std::string shader = "lit"; // lit, unlit, sprite, or an image effect's name
    Rgba color = Rgba::white(); // the main colour
    std::string texture;        // resource path of the main texture; "" for none
    bool transparent = false;   // drawn after opaque surfaces, blended by alpha

    float getFloat(const std::string& property, float fallback = 0) const;
    void setFloat(const std::string& property, float value) { floats_[property] = value; }
    Vec4 getVector(const std::string& property) const;
    void setVector(const std::string& property, Vec4 value) { vectors_[property] = value; }
    bool hasProperty(const std::string& property) const;
    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, Vec4>& vectors() const { return vectors_; }

    bool operator==(const Material&) const = default;

private:
    std::map<std::string, float> floats_;
    std::map<std::string, Vec4> vectors_;
};

} // namespace engine
