// Procedural meshes for the board, the dice and the effects.
#include "platform/gl/MeshGenerator.h"

#include "engine/math/Quat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::gl {

using engine::Vec3;

namespace {

// Builds the shapes as triangle lists about the origin and joins several of them into one mesh
// from a recipe. The builders give each vertex a normal and leave the winding to addTriangle,
// which orders the corners to agree with those normals, so a wrong normal also turns a triangle
// round. Vertices are shared where shading should be smooth and repeated where an edge should be
// hard or the texture breaks. Joining looks shapes up by name, then moves, turns, scales and
// colours copies of their vertices.
constexpr float PI = std::numbers::pi_v<float>;

struct Face {
    Vec3 normal, tangentU, tangentV; // cross(tangentU, tangentV) == normal
};

// The tangents only span the grid of a face; the picture's direction comes from textureAxes. For
// +X, cross((0, 1, 0), (0, 0, 1)) gives (1, 0, 0).
const Face FACES[6] = {
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
};

// The texture's up and right on a face, as seen from outside: sides read upright, the top
// and bottom read with +Z up.
void textureAxes(Vec3 normal, Vec3& right, Vec3& up) {
    // The up direction must not be parallel to the normal, or the cross product would vanish;
    // hence the switch to +Z for the top and bottom.
    up = std::abs(normal.y) > 0.5f ? Vec3::forward() : Vec3::up();
    right = cross(normal, up);
}

// Gives the point of a cube of half size h that is nearest to p. h must not be negative, so
// roundedBox needs a radius no larger than half.
Vec3 clampBox(Vec3 p, float h) {
    return {std::clamp(p.x, -h, h), std::clamp(p.y, -h, h), std::clamp(p.z, -h, h)};
}

// A rounded box: grid points on each face are pulled onto a box of radius `radius` corners.
// `faceUv` gives each face point its texture coordinate from the flat face position.
template <class FaceUv>
MeshData roundedBox(float half, float radius, int bandSteps, FaceUv faceUv) {
    // Grid lines are needed only in the rounded bands, since the middle of a face is flat. For
    // half 0.5, radius 0.12 and two steps they are -0.5, -0.44, -0.38, 0.38, 0.44 and 0.5, making
    // 5 by 5 quads a face.
    std::vector<float> nodes;
    for (int i = 0; i <= bandSteps; ++i)
        nodes.push_back(-half + radius * static_cast<float>(i) / static_cast<float>(bandSteps));
    for (int i = bandSteps; i >= 0; --i)
        nodes.push_back(half - radius * static_cast<float>(i) / static_cast<float>(bandSteps));
    // With radius 0 each band collapses to one value, and the repeats would make quads without
    // area. The list is already in rising order, so equal values are neighbours, as std::unique
    // needs.
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
    const size_t n = nodes.size();
    MeshData mesh;
    for (const Face& face : FACES) {
        // Each face has its own vertices because its texture coordinates differ from its
        // neighbour's. Along a shared edge both faces start from the same flat points, so
        // positions and normals still meet.
        std::vector<std::uint32_t> ids;
        for (size_t j = 0; j < n; ++j)
            for (size_t i = 0; i < n; ++i) {
                Vec3 flat =
                    face.normal * half + face.tangentU * nodes[i] + face.tangentV * nodes[j];
                // The inner box is smaller by the radius, and the surface lies one radius out from
                // it. In the middle of a face that direction is the face normal and the point
                // stays put; a die's corner at 0.5 on each axis moves in to about 0.449.
                Vec3 inner = clampBox(flat, half - radius);
                Vec3 out = (flat - inner).normalized();
                // With radius 0 the inner box touches the flat point and leaves no direction, so
                // the face normal stands in and the edges stay hard.
                if (out.sqrMagnitude() == 0) out = face.normal;
                Vec3 position = radius > 0 ? inner + out * radius : flat;
                auto [u, v] = faceUv(face.normal, flat);
                ids.push_back(mesh.addVertex(position, out, u, v));
            }
        for (size_t j = 0; j + 1 < n; ++j)
            for (size_t i = 0; i + 1 < n; ++i)
                mesh.addQuad(ids[j * n + i], ids[j * n + i + 1], ids[(j + 1) * n + i + 1],
                             ids[(j + 1) * n + i]);
    }
    return mesh;
}

// Works from the position before rounding, so the picture spans the whole face: -half maps to 0
// and +half to 1. The offset along the normal drops out because both axes are perpendicular to it.
std::pair<float, float> flatUv(Vec3 normal, Vec3 flat, float half) {
    Vec3 right, up;
    textureAxes(normal, right, up);
    return {dot(flat, right) / (2 * half) + 0.5f, dot(flat, up) / (2 * half) + 0.5f};
}

} // namespace

const std::vector<std::string_view>& MeshGenerator::names() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const std::vector<std::string_view> all{"cube",   "die",    "tile", "gear",
                                                   "quad",   "plane",  "ring", "square",
                                                   "sphere", "pebble", "cone", "cylinder"};
    return all;
}

// Matches the exact, case-sensitive name and builds a new mesh on each call, using the default
// sizes and counts. An unknown name gives an empty result, which join skips.
std::optional<MeshData> MeshGenerator::byName(std::string_view name) {
    if (name == "cube") return cube();
    if (name == "die") return die();
    if (name == "tile") return tile();
    if (name == "gear") return gear();
    if (name == "quad") return quad();
    if (name == "plane") return plane();
    if (name == "ring") return ring();
    if (name == "square") return square();
    if (name == "sphere") return sphere();
    if (name == "pebble") return pebble();
    if (name == "cone") return cone();
    if (name == "cylinder") return cylinder();
    if (name == "disc") return disc();
    return std::nullopt;
}

MeshData MeshGenerator::cube() {
    return roundedBox(0.5f, 0, 1, [](Vec3 n, Vec3 flat) { return flatUv(n, flat, 0.5f); });
}

// Opposite faces add up to 7: 6 and 1, 5 and 2, 4 and 3. It expects a normal along an axis;
// whatever passes none of the tests, -Z included, counts as 3.
int MeshGenerator::dieFaceNumber(Vec3 n) {
    if (n.y > 0.5f) return 6;
    if (n.y < -0.5f) return 1;
    if (n.x < -0.5f) return 5;
    if (n.x > 0.5f) return 2;
    if (n.z > 0.5f) return 4;
    return 3;
}

MeshData MeshGenerator::die() {
    // Two steps round each edge: rounded to the eye at board distance, a third of the
    // triangles of four.
    return roundedBox(0.5f, 0.12f, 2, [](Vec3 n, Vec3 flat) {
        auto [u, v] = flatUv(n, flat, 0.5f);
        int number = dieFaceNumber(n);
        // The atlas is three columns by two rows. Face 5 gets column 1 and row 1, so its u runs
        // from 1/3 to 2/3 and its v from 0 to 1/2.
        float col = static_cast<float>((number - 1) % 3),
              row = static_cast<float>((number - 1) / 3);
        // Row 0 is the atlas's top half, where v is high.
        return std::pair{(col + u) / 3.0f, (1 - row + v) / 2.0f};
    });
}

MeshData MeshGenerator::tile() {
    // Few triangles on purpose: a board has hundreds of tiles, and a software rasteriser pays
    // dearly for thin ones, so the bevel round the top is painted into the picture's border
    // rather than built. A flat top and four sides; the bottom is never seen.
    const float h = 0.5f;
    MeshData mesh;
    const Vec3 corners[4] = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    std::uint32_t top[4];
    for (int i = 0; i < 4; ++i) {
        Vec3 p{corners[i].x * h, h, corners[i].z * h}; // the top face, level with the sides
        auto [u, v] = flatUv(Vec3::up(), p, h);
        top[i] = mesh.addVertex(p, Vec3::up(), u, v);
    }
    mesh.addQuad(top[0], top[1], top[2], top[3]);
    for (int i = 0; i < 4; ++i) {
        Vec3 c0 = corners[i], c1 = corners[(i + 1) % 4];
        // The sum of two neighbouring corners points at the middle of their side: (-1, 0, -1) and
        // (1, 0, -1) give -Z.
        Vec3 outward = Vec3{c0.x + c1.x, 0, c0.z + c1.z}.normalized();
        // The sides show the colour of the rim along the picture's bottom.
        auto vertex = [&](Vec3 c, float y) {
            return mesh.addVertex({c.x * h, y, c.z * h}, outward, 0.5f, 0.01f);
        };
        mesh.addQuad(vertex(c0, h), vertex(c1, h), vertex(c1, -h), vertex(c0, -h));
    }
    return mesh;
}

MeshData MeshGenerator::gear(int teeth) {
    const float outer = 0.45f, root = 0.36f, hole = 0.1f, halfThick = 0.06f;
    std::vector<Vec3> outline;
    for (int t = 0; t < teeth; ++t) {
        float base = 2 * PI * static_cast<float>(t) / static_cast<float>(teeth);
        float step = 2 * PI / static_cast<float>(teeth);
        // Each tooth rises from the root until 0.18 of its step, keeps a flat tip until 0.5, falls
        // until 0.68 and leaves a gap up to the next tooth. With 8 teeth a step is 45 degrees, so
        // the points lie at 0, 8.1, 22.5 and 30.6 degrees.
        const float fractions[4] = {0.0f, 0.18f, 0.5f, 0.68f};
        const float radii[4] = {root, outer, outer, root};
        for (int k = 0; k < 4; ++k) {
            float a = base + step * fractions[k];
            outline.push_back({std::cos(a) * radii[k], 0, std::sin(a) * radii[k]});
        }
    }
    MeshData mesh;
    const size_t count = outline.size();
    for (float side : {1.0f, -1.0f}) {
        Vec3 normal{0, side, 0};
        for (size_t i = 0; i < count; ++i) {
            Vec3 a = outline[i], b = outline[(i + 1) % count];
            // The hole's points lie in the same directions as the outline's, so each outline edge
            // pairs with one hole edge and the quads close without gaps.
            Vec3 ha = a.normalized() * hole, hb = b.normalized() * hole;
            auto vertex = [&](Vec3 p) {
                return mesh.addVertex({p.x, side * halfThick, p.z}, normal, p.x + 0.5f, p.z + 0.5f);
            };
            mesh.addQuad(vertex(ha), vertex(a), vertex(b), vertex(hb));
        }
    }
    for (size_t i = 0; i < count; ++i) {
        Vec3 a = outline[i], b = outline[(i + 1) % count];
        Vec3 normal = cross(b - a, Vec3::up()).normalized();
        // The cross product may point either way along the edge's perpendicular; a + b points out
        // from the axis and settles it. The sign matters because addTriangle turns the wall to
        // follow this normal.
        if (dot(normal, a + b) < 0) normal = -normal;
        auto vertex = [&](Vec3 p, float y) {
            return mesh.addVertex({p.x, y, p.z}, normal, 0.5f, 0.5f);
        };
        mesh.addQuad(vertex(a, -halfThick), vertex(b, -halfThick), vertex(b, halfThick),
                     vertex(a, halfThick));
    }
    // The axle hole's wall.
    const int holeSegments = static_cast<int>(count);
    // Uses the same directions as the two flat faces, so the rims meet. The normals point at the
    // axis, since this wall is seen from inside the hole.
    for (int i = 0; i < holeSegments; ++i) {
        Vec3 a = outline[static_cast<size_t>(i)].normalized() * hole;
        Vec3 b = outline[static_cast<size_t>(i + 1) % count].normalized() * hole;
        auto vertex = [&](Vec3 p, float y) {
            return mesh.addVertex({p.x, y, p.z}, -p, 0.5f, 0.5f);
        };
        mesh.addQuad(vertex(a, -halfThick), vertex(b, -halfThick), vertex(b, halfThick),
                     vertex(a, halfThick));
    }
    return mesh;
}

// Stands upright and faces -Z, towards a view that looks along +Z, with u growing to that view's
// right.
MeshData MeshGenerator::quad() {
    MeshData mesh;
    Vec3 n{0, 0, -1};
    mesh.addQuad(
        mesh.addVertex({-0.5f, -0.5f, 0}, n, 0, 0), mesh.addVertex({0.5f, -0.5f, 0}, n, 1, 0),
        mesh.addVertex({0.5f, 0.5f, 0}, n, 1, 1), mesh.addVertex({-0.5f, 0.5f, 0}, n, 0, 1));
    return mesh;
}

MeshData MeshGenerator::plane() {
    MeshData mesh;
    Vec3 n{0, 1, 0};
    mesh.addQuad(
        mesh.addVertex({-0.5f, 0, -0.5f}, n, 0, 0), mesh.addVertex({0.5f, 0, -0.5f}, n, 1, 0),
        mesh.addVertex({0.5f, 0, 0.5f}, n, 1, 1), mesh.addVertex({-0.5f, 0, 0.5f}, n, 0, 1));
    return mesh;
}

// Lays two sheets at the same height with opposite normals, so there is a front face from above
// and from below. Texture coordinates follow the position, so they stay within 0..1 only up to an
// outer radius of 0.5.
MeshData MeshGenerator::ring(float inner, float outer, int segments) {
    MeshData mesh;
    for (float side : {1.0f, -1.0f}) {
        Vec3 n{0, side, 0};
        for (int i = 0; i < segments; ++i) {
            float a0 = 2 * PI * static_cast<float>(i) / static_cast<float>(segments);
            float a1 = 2 * PI * static_cast<float>(i + 1) / static_cast<float>(segments);
            auto at = [&](float a, float r) {
                Vec3 p{std::cos(a) * r, 0, std::sin(a) * r};
                return mesh.addVertex(p, n, p.x + 0.5f, p.z + 0.5f);
            };
            mesh.addQuad(at(a0, inner), at(a0, outer), at(a1, outer), at(a1, inner));
        }
    }
    return mesh;
}

MeshData MeshGenerator::square(float inner, float outer) {
    MeshData mesh;
    const Vec3 corners[4] = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    for (float side : {1.0f, -1.0f}) {
        Vec3 n{0, side, 0};
        for (int i = 0; i < 4; ++i) {
            Vec3 c0 = corners[i], c1 = corners[(i + 1) % 4];
            auto at = [&](Vec3 c, float r) {
                Vec3 p = c * r;
                return mesh.addVertex(p, n, p.x + 0.5f, p.z + 0.5f);
            };
            mesh.addQuad(at(c0, inner), at(c0, outer), at(c1, outer), at(c1, inner));
        }
    }
    return mesh;
}

MeshData MeshGenerator::sphere(int rings, int segments) {
    MeshData mesh;
    std::vector<std::uint32_t> ids;
    for (int r = 0; r <= rings; ++r) {
        float polar = PI * static_cast<float>(r) / static_cast<float>(rings);
        // Runs one step past the last segment: the first and last columns share a position but
        // carry u = 0 and u = 1, so the texture does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            float azimuth = 2 * PI * static_cast<float>(s) / static_cast<float>(segments);
            Vec3 n{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                   std::sin(polar) * std::sin(azimuth)};
            ids.push_back(mesh.addVertex(n * 0.5f, n,
                                         static_cast<float>(s) / static_cast<float>(segments),
                                         1 - static_cast<float>(r) / static_cast<float>(rings)));
        }
    }
    const auto row = static_cast<size_t>(segments + 1);
    for (size_t r = 0; r < static_cast<size_t>(rings); ++r)
        for (size_t s = 0; s < static_cast<size_t>(segments); ++s) {
            std::uint32_t a = ids[r * row + s], b = ids[r * row + s + 1];
            std::uint32_t c = ids[(r + 1) * row + s + 1], d = ids[(r + 1) * row + s];
            // In the top ring a and b are both the pole, and in the bottom ring c and d are, so
            // one triangle of the quad has no area there and is left out.
            if (r != 0) mesh.addTriangle(a, b, c);
            if (r + 1 != static_cast<size_t>(rings)) mesh.addTriangle(a, c, d);
        }
    return mesh;
}

MeshData MeshGenerator::cone(int sides) {
    MeshData mesh;
    const Vec3 apex{0, 0.5f, 0};
    for (int i = 0; i < sides; ++i) {
        float a0 = 2 * PI * static_cast<float>(i) / static_cast<float>(sides);
        float a1 = 2 * PI * static_cast<float>(i + 1) / static_cast<float>(sides);
        Vec3 p0{0.5f * std::cos(a0), -0.5f, 0.5f * std::sin(a0)};
        Vec3 p1{0.5f * std::cos(a1), -0.5f, 0.5f * std::sin(a1)};
        // Each side flat: the faceted look of hand-cut scenery, and lighting per vertex agrees.
        Vec3 n = cross(p1 - p0, apex - p0);
        // The sum of the base points also leans down, yet the test holds. For an edge whose middle
        // is d from the axis, the outward normal runs along 1 outwards and d upwards, and its
        // product with the sum is 2d - d = d, above zero from three sides up.
        if (dot(n, p0 + p1) < 0) n = n * -1.0f;
        mesh.addTriangle(mesh.addVertex(p0, n, 0, 0), mesh.addVertex(p1, n, 1, 0),
                         mesh.addVertex(apex, n, 0.5f, 1));
        Vec3 down{0, -1, 0};
        mesh.addTriangle(mesh.addVertex({0, -0.5f, 0}, down, 0.5f, 0.5f),
                         mesh.addVertex(p0, down, 0, 0), mesh.addVertex(p1, down, 1, 0));
    }
    return mesh;
}

MeshData MeshGenerator::cylinder(int sides) {
    MeshData mesh;
    for (int i = 0; i < sides; ++i) {
        float a0 = 2 * PI * static_cast<float>(i) / static_cast<float>(sides);
        float a1 = 2 * PI * static_cast<float>(i + 1) / static_cast<float>(sides);
        // Normals point straight out at each edge, so neighbouring sides agree where they meet and
        // the wall shades as round, unlike the cone's flat sides.
        Vec3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
        Vec3 up{0, 0.5f, 0};
        Vec3 b0 = n0 * 0.5f - up, b1 = n1 * 0.5f - up, t0 = n0 * 0.5f + up, t1 = n1 * 0.5f + up;
        mesh.addQuad(mesh.addVertex(b0, n0, 0, 0), mesh.addVertex(b1, n1, 1, 0),
                     mesh.addVertex(t1, n1, 1, 1), mesh.addVertex(t0, n0, 0, 1));
        for (float side : {-1.0f, 1.0f}) {
            Vec3 n{0, side, 0};
            // The centre of the cap, at y -0.5 for the lower and 0.5 for the upper. The caps have
            // their own vertices because their normals differ from the wall's.
            Vec3 c = up * side;
            mesh.addTriangle(mesh.addVertex(c, n, 0.5f, 0.5f),
                             mesh.addVertex(side < 0 ? b0 : t0, n, 0, 0),
                             mesh.addVertex(side < 0 ? b1 : t1, n, 1, 0));
        }
    }
    return mesh;
}

// A single sheet facing up. With one normal throughout, the centre and rim are shared by the
// triangles, so it takes sides + 1 vertices, and the modulo closes the fan at the first rim point.
MeshData MeshGenerator::disc(int sides) {
    MeshData mesh;
    const Vec3 up{0, 1, 0};
    std::uint32_t centre = mesh.addVertex({0, 0, 0}, up, 0.5f, 0.5f);
    std::vector<std::uint32_t> rim;
    for (int i = 0; i < sides; ++i) {
        float a = 2 * PI * static_cast<float>(i) / static_cast<float>(sides);
        Vec3 p{0.5f * std::cos(a), 0, 0.5f * std::sin(a)};
        rim.push_back(mesh.addVertex(p, up, p.x + 0.5f, p.z + 0.5f));
    }
    for (size_t i = 0; i < rim.size(); ++i)
        mesh.addTriangle(centre, rim[i], rim[(i + 1) % rim.size()]);
    return mesh;
}

// Appends the parts in recipe order. A part with an unknown shape is skipped and, if the caller
// passed a list, its name is added there; the others are still joined.
MeshData MeshGenerator::join(const engine::MeshRecipe& recipe, std::vector<std::string>* unknown) {
    MeshData joined;
    for (const engine::MeshPart& part : recipe.parts) {
        auto shape = byName(part.shape);
        if (!shape) {
            if (unknown) unknown->push_back(part.shape);
            continue;
        }
        const engine::Quat turn = engine::Quat::euler(part.rotation);
        const Vec3 s = part.scale;
        // Must be read before this part's vertices are added: it shifts the shape's own indices,
        // which start at 0, to where its vertices land.
        const auto base = static_cast<std::uint32_t>(joined.vertices.size());
        for (MeshVertex v : shape->vertices) {
            // Scales, turns, then moves, the same order as Mat4::trs. The normals below divide by
            // the scale, so no component of it may be zero.
            Vec3 p = part.position + turn * Vec3{v.px, v.py, v.pz}.scaled(s);
            // Normals take the inverse scale, so a squashed sphere still shades as one.
            Vec3 n = (turn * Vec3{v.nx / s.x, v.ny / s.y, v.nz / s.z}).normalized();
            v.px = p.x, v.py = p.y, v.pz = p.z;
            v.nx = n.x, v.ny = n.y, v.nz = n.z;
            v.r = part.color.r, v.g = part.color.g, v.b = part.color.b;
            joined.vertices.push_back(v);
        }
        // A mirrored part (an odd number of negative scales) turns its triangles inside out.
        bool mirrored = ((s.x < 0) != (s.y < 0)) != (s.z < 0);
        for (size_t i = 0; i + 2 < shape->indices.size(); i += 3) {
            std::uint32_t a = base + shape->indices[i], b = base + shape->indices[i + 1],
                          c = base + shape->indices[i + 2];
            // Two negative scales amount to a half turn and need no swap; one or three do. The
            // indices go in directly because the shape's winding already matched its normals.
            if (mirrored) std::swap(b, c);
            joined.indices.insert(joined.indices.end(), {a, b, c});
        }
    }
    return joined;
}

} // namespace platform::gl
