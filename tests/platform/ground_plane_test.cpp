// GroundPlane: a ground fills the view only when every pixel looks down onto it.
#include "platform/gl/GroundPlane.h"

#include "engine/math/Quat.h"

#include <gtest/gtest.h>

namespace platform::gl {
namespace {

using engine::Quat;
using engine::Vec3;

// The level's camera over a board centred at (9.5, -0.5, 9.5), and its ground 3 units down.
Mat4 cameraLooking(Vec3 eye, Vec3 at, float farClip = 1000) {
    return Mat4::perspective(45, 16.0f / 9, 0.3f, farClip) *
           Mat4::view(eye, Quat::lookRotation(at - eye));
}
const Vec3 CENTRE{9.5f, -0.5f, 9.5f};
const Mat4 BOARD_CAMERA = cameraLooking(CENTRE + Vec3{0, 18, -16}, CENTRE);
Mat4 groundOfSide(float side, Vec3 at = {0, -3, 0}, Quat turn = Quat::identity()) {
    return Mat4::trs(at, turn, {side, 1, side});
}

TEST(GroundPlane, AWideGroundBelowTheBoardFillsTheView) {
    auto ground = GroundPlane::placed(groundOfSide(200));
    ASSERT_TRUE(ground);
    EXPECT_TRUE(ground->fillsView(BOARD_CAMERA));
    auto plane = ground->clipPlane();
    EXPECT_FLOAT_EQ(plane[1], 1);
    EXPECT_FLOAT_EQ(plane[3], 3) << "a point at y = -3 lies on it";
}

TEST(GroundPlane, GapsInTheViewAreRefused) {
    // Each leaves some pixels that do not see the ground: those show the camera's background.
    struct Case {
        const char* what;
        Mat4 model, view;
    };
    const Case cases[] = {
        {"too small to reach the screen's edges", groundOfSide(20), BOARD_CAMERA},
        {"off to one side", groundOfSide(200, {150, -3, 0}), BOARD_CAMERA},
        {"the horizon in view", groundOfSide(200), cameraLooking({0, 2, -50}, {0, 1, 0})},
        {"beyond the far clip", groundOfSide(200), cameraLooking(CENTRE + Vec3{0, 18, -16}, CENTRE, 20)},
        {"seen from below", groundOfSide(200), cameraLooking({0, -20, -5}, {0, -3, 0})},
        {"upside down", Mat4::trs({0, -3, 0}, Quat::identity(), {200, -1, 200}), BOARD_CAMERA},
    };
    for (const Case& c : cases) {
        auto ground = GroundPlane::placed(c.model);
        EXPECT_FALSE(ground && ground->fillsView(c.view)) << c.what;
    }
}

TEST(GroundPlane, AFlattenedPlacingIsNoGround) {
    EXPECT_FALSE(GroundPlane::placed(Mat4::trs({0, -3, 0}, Quat::identity(), {0, 1, 200})));
}

TEST(GroundPlane, ATurnedGroundKeepsItsPlane) {
    // Tipped 90 degrees about X, it stands as a wall facing -Z: its clip side is towards -Z.
    auto ground = GroundPlane::placed(groundOfSide(200, {0, 0, 30}, Quat::euler(-90, 0, 0)));
    ASSERT_TRUE(ground);
    EXPECT_GT(ground->clipPlane()[3], 0) << "the origin is on its front side";
    EXPECT_TRUE(ground->fillsView(cameraLooking({0, 0, 0}, {0, 0, 30})));
}

TEST(Mat4, TheInverseUndoesAViewAndProjection) {
    auto inverse = BOARD_CAMERA.inverse();
    ASSERT_TRUE(inverse);
    Mat4 identity = BOARD_CAMERA * *inverse;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            EXPECT_NEAR(identity.at(row, col), row == col ? 1 : 0, 1e-4f) << row << "," << col;
    EXPECT_FALSE(Mat4::trs({}, Quat::identity(), {1, 0, 1}).inverse());
}

} // namespace
} // namespace platform::gl
