// Building meshes vertex by vertex with consistently facing triangles.
#include "platform/gl/MeshData.h"

#include <algorithm>

namespace platform::gl {

using engine::Vec3;

std::uint32_t MeshData::addVertex(Vec3 position, Vec3 normal, float u, float v) {
    Vec3 n = normal.normalized();
    vertices.push_back({position.x, position.y, position.z, n.x, n.y, n.z, u, v});
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

void MeshData::addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    auto pos = [&](std::uint32_t i) {
        const MeshVertex& m = vertices[i];
        return Vec3{m.px, m.py, m.pz};
    };
    auto nrm = [&](std::uint32_t i) {
        const MeshVertex& m = vertices[i];
        return Vec3{m.nx, m.ny, m.nz};
    };
    // Front faces have cross(b - a, c - a) along the outward normal; the renderer agrees.
    Vec3 facing = cross(pos(b) - pos(a), pos(c) - pos(a));
    if (dot(facing, nrm(a) + nrm(b) + nrm(c)) < 0) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

void MeshData::addQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    addTriangle(a, b, c);
    addTriangle(a, c, d);
}

float MeshData::boundingRadius() const {
    float r = 0;
    for (const MeshVertex& v : vertices) r = std::max(r, Vec3{v.px, v.py, v.pz}.magnitude());
    return r;
}

} // namespace platform::gl
