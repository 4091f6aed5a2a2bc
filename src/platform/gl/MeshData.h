// MeshData: a triangle mesh on the CPU — positions, normals, texture coordinates and colours.
#pragma once

#include "engine/math/Vec3.h"

#include <cstdint>
#include <vector>

namespace platform::gl {

struct MeshVertex {
    float px, py, pz;
    float nx, ny, nz;
    float u, v;
    float r = 1, g = 1, b = 1; // the vertex's own colour, multiplying the material's
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    std::uint32_t addVertex(engine::Vec3 position, engine::Vec3 normal, float u, float v);
    // Adds a triangle that faces the way its vertices' normals point, whatever the order given.
    void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void addQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    // The largest distance of a vertex from the mesh's origin.
    float boundingRadius() const;
};

} // namespace platform::gl
