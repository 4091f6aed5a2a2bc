// MeshGenerator: the game's meshes, made in code — die, tile, gear, quad, ring and the rest.
//
// Sizes fit the board: a die and a tile are unit cubes centred on their origin.
#pragma once

#include "engine/render/MeshRecipe.h"
#include "platform/gl/MeshData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::gl {

class MeshGenerator {
public:
    // The names the renderer knows a mesh by: cube, die, tile, gear, quad, plane, ring, square,
    // sphere, pebble, cone, cylinder, disc.
    static const std::vector<std::string_view>& names();
    static std::optional<MeshData> byName(std::string_view name);

    static MeshData cube();
    // A unit cube with rounded edges; each face's texture coordinates fall in its cell of a
    // 3 x 2 atlas in face-number order (1 2 3 on the top row, 4 5 6 below). +Y shows 6,
    // -Y 1, -X 5, +X 2, +Z 4, -Z 3.
    static MeshData die();
    // A unit cube, flat on top, whose rim is painted; the top face maps the whole texture (read
    // with +Z up and +X right), the sides the texture's border.
    static MeshData tile();
    // A flat gear in the XZ plane, outer radius 0.45.
    static MeshData gear(int teeth = 8);
    static MeshData quad();  // XY plane, facing -Z (towards a camera looking along +Z)
    static MeshData plane(); // XZ plane, facing +Y
    static MeshData ring(float inner = 0.4f, float outer = 0.5f, int segments = 48);
    static MeshData square(float inner = 0.42f, float outer = 0.5f); // a square frame in XZ
    static MeshData sphere(int rings = 12, int segments = 24);
    // Scenery shapes, all a unit across and a unit high about their centre: a few-sided sphere
    // (cheap for the many small moving things), a faceted cone (apex up) and a cylinder.
    static MeshData pebble() { return sphere(6, 10); }
    static MeshData cone(int sides = 9);
    static MeshData cylinder(int sides = 10);
    // A flat round sheet facing up, a unit across: water and ice over what lies below.
    static MeshData disc(int sides = 28);
    // One mesh from a recipe's shapes, each placed and tinted; unknown shapes are left out and
    // named in `unknown` when given.
    static MeshData join(const engine::MeshRecipe& recipe,
                         std::vector<std::string>* unknown = nullptr);

    // The face number a die shows towards a local axis direction, as the game reads it.
    static int dieFaceNumber(engine::Vec3 localNormal);
};

} // namespace platform::gl
