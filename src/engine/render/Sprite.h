// Sprite: a picture for interface images and sprite renderers — a texture and its part.
#pragma once

#include <string>

namespace engine {

struct Sprite {
    std::string name;
    std::string texture;                  // resource path of the texture
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1; // the part of the texture, in 0..1
    float pixelsPerUnit = 100;
};

} // namespace engine
