// Joining scenery shapes into one mesh: placed, turned, scaled and tinted per part.
#include "platform/gl/MeshGenerator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::MeshPart;
using engine::MeshRecipe;
using engine::Vec3;
using platform::gl::MeshData;
using platform::gl::MeshGenerator;

// Every triangle faces the way its vertices' normals point: the renderer culls the others.
void expectOutwardFacing(const MeshData& m) {
    // Testing i + 2 against the size, not i against size() - 2, keeps an empty index list from
    // wrapping the unsigned subtraction. It also skips an incomplete last triple.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        auto at = [&](size_t k) {
            const auto& v = m.vertices[m.indices[i + k]];
            return Vec3{v.px, v.py, v.pz};
        };
        const auto& v = m.vertices[m.indices[i]];
        // The cross product of two edges follows the winding order, so swapping two indices flips
        // its sign. A positive dot product with the first vertex's normal means the two lie less
        // than 90 degrees apart.
        Vec3 facing = cross(at(1) - at(0), at(2) - at(0));
        if (facing.sqrMagnitude() < 1e-12f) continue; // a degenerate sliver has no side
        EXPECT_GT(dot(facing, Vec3{v.nx, v.ny, v.nz}), 0) << "triangle " << i / 3;
    }
}

TEST(MeshJoin, PartsArePlacedTurnedScaledAndTinted) {
    MeshRecipe recipe;
    MeshPart post;
    post.shape = "cylinder";
    post.position = {10, 0, 0};
    post.scale = {1, 4, 1};
    post.color = {1, 0, 0};
    MeshPart roof;
    roof.shape = "cone";
    roof.position = {0, 5, 0};
    roof.rotation = {0, 0, 90}; // the apex now points to -X
    roof.color = {0, 0, 1};
    recipe.parts = {post, roof};
    MeshData joined = MeshGenerator::join(recipe);
    // The loop below relies on join() appending parts in recipe order: indices under postVertices
    // belong to the post, the rest to the roof.
    size_t postVertices = MeshGenerator::cylinder().vertices.size();
    ASSERT_EQ(joined.vertices.size(), postVertices + MeshGenerator::cone().vertices.size());
    float top = -1e9f, leftmost = 1e9f;
    for (size_t i = 0; i < joined.vertices.size(); ++i) {
        const auto& v = joined.vertices[i];
        if (i < postVertices) {
            // The post's axis stands at x = 10 and its X and Z scales are 1, so the distance from
            // that axis may not exceed the radius of 0.5.
            EXPECT_LE(std::hypot(v.px - 10, v.pz), 0.5f + 1e-4f) << "stays on its post";
            top = std::max(top, v.py);
            EXPECT_EQ(v.r, 1);
            EXPECT_EQ(v.b, 0);
        } else {
            leftmost = std::min(leftmost, v.px);
            EXPECT_EQ(v.b, 1);
        }
        // The post's uneven scale of 1, 4, 1 would change the length of normals that are merely
        // multiplied through, so they must come out normalised.
        EXPECT_NEAR(Vec3(v.nx, v.ny, v.nz).magnitude(), 1, 1e-4f);
    }
    // The cylinder reaches 0.5 above its centre, which the Y scale of 4 turns into 2. Scaling the
    // position as well, or leaving out the scale, would miss this value or the post's place at x =
    // 10.
    EXPECT_NEAR(top, 2, 1e-4f);
    // The quarter turn about Z carries the apex from (0, 0.5, 0) to (-0.5, 0, 0). The roof's
    // offset is only in Y, so its leftmost x stays -0.5.
    EXPECT_NEAR(leftmost, -0.5f, 1e-4f);
    expectOutwardFacing(joined);
}

TEST(MeshJoin, MirroredPartsStayOutwardAndUnknownShapesAreNamed) {
    MeshRecipe recipe;
    MeshPart mirrored;
    mirrored.shape = "sphere";
    // A single negative factor mirrors the shape and reverses the winding of its triangles, so
    // join() has to turn them back for the facing check to pass. The unequal sizes also bend the
    // normals away from a plain sphere's.
    mirrored.scale = {-1, 0.5f, 2};
    MeshPart odd;
    odd.shape = "teapot";
    recipe.parts = {mirrored, odd};
    std::vector<std::string> unknown;
    MeshData joined = MeshGenerator::join(recipe, &unknown);
    // The unknown shape adds no vertices and does not stop the known part from being joined; its
    // name is reported through the optional list.
    EXPECT_EQ(joined.vertices.size(), MeshGenerator::sphere().vertices.size());
    ASSERT_EQ(unknown.size(), 1u);
    EXPECT_EQ(unknown[0], "teapot");
    expectOutwardFacing(joined);
}

} // namespace
