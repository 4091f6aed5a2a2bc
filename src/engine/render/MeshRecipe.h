// MeshRecipe: a mesh made by joining simple shapes, each placed and coloured, into one.
//
// Scenery is many small pieces that never move against each other: joined into one mesh they
// cost one draw instead of one per shape. The renderer builds the mesh on first use.
#pragma once

#include "engine/math/Rgba.h"
#include "engine/math/Vec3.h"

#include <string>
#include <vector>

namespace engine {

struct MeshPart {
    std::string shape = "cube"; // a mesh the renderer makes by name: cube, sphere, cone, ...
    Vec3 position{};
    Vec3 rotation{}; // Euler angles in degrees
    Vec3 scale{1, 1, 1};
    Rgba color = Rgba::white(); // multiplies the material's colour on this part
};

struct MeshRecipe {
    std::vector<MeshPart> parts;
};

} // namespace engine
