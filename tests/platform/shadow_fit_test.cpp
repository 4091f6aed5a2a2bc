// ShadowFit: the sun's map covers the casters, and only what their shadows reach samples it.
#include "platform/gl/ShadowFit.h"

#include "engine/math/Quat.h"

#include <gtest/gtest.h>

namespace platform::gl {
namespace {

using engine::Quat;
using engine::Vec3;

// A 9 x 9 board of unit tiles at y = -1 with one die at (4, 0, 4).
class ShadowFitTest : public ::testing::Test {
protected:
    void fit(Vec3 lightDirection) {
        shadow.begin(lightDirection);
        shadow.addCaster({{4, 0, 4}, 0.87f});
        for (int z = 0; z < 9; ++z)
            for (int x = 0; x < 9; ++x) shadow.addReceiver(tileAt(x, z));
        ASSERT_TRUE(shadow.finish(512, 40, 7));
    }
    static ShadowFit::Sphere tileAt(int x, int z) {
        return {{static_cast<float>(x), -1, static_cast<float>(z)}, 0.87f};
    }
    ShadowFit shadow;
};

TEST_F(ShadowFitTest, NothingCastingMeansNoMap) {
    shadow.begin(Vec3::down());
    shadow.addReceiver(tileAt(0, 0));
    EXPECT_FALSE(shadow.finish(512, 40, 7));
    EXPECT_FALSE(shadow.mayReceive(tileAt(0, 0)));
}

TEST_F(ShadowFitTest, StraightDownOnlyTheDiesCellAndItsNeighboursReceive) {
    fit(Vec3::down());
    EXPECT_TRUE(shadow.mayReceive(tileAt(4, 4)));
    EXPECT_TRUE(shadow.mayReceive(tileAt(5, 4)));
    EXPECT_FALSE(shadow.mayReceive(tileAt(7, 4)));
    EXPECT_FALSE(shadow.mayReceive(tileAt(0, 0)));
}

TEST_F(ShadowFitTest, ALowSunThrowsTheShadowDownwind) {
    // Travelling towards +X and down: the shadow lands on the +X side.
    Vec3 direction = Vec3{1, -0.5f, 0}.normalized();
    fit(direction);
    EXPECT_TRUE(shadow.mayReceive(tileAt(6, 4)));
    EXPECT_FALSE(shadow.mayReceive(tileAt(1, 4))) << "upwind of the die, nearer the sun";
}

TEST_F(ShadowFitTest, TheDieLandsInsideTheMap) {
    fit(Quat::euler(55, -40, 0) * Vec3::forward());
    Vec3 p = shadow.viewProjection().transformPoint({4, 0, 4});
    EXPECT_GT(p.x, -1);
    EXPECT_LT(p.x, 1);
    EXPECT_GT(p.y, -1);
    EXPECT_LT(p.y, 1);
    // The map is no sharper than asked: 512 texels over at least 12.8 units.
    EXPECT_GE(shadow.texelSize() * 512, 12.8f - 1e-3f);
}

TEST_F(ShadowFitTest, TheWholeBoardFitsTheDepthRange) {
    fit(Quat::euler(55, -40, 0) * Vec3::forward());
    for (Vec3 corner :
         {Vec3{0, -1.5f, 0}, Vec3{8, -1.5f, 8}, Vec3{0, -0.5f, 8}, Vec3{8, 0.5f, 0}}) {
        float depth = shadow.viewProjection().transformPoint(corner).z;
        EXPECT_GT(depth, -1);
        EXPECT_LT(depth, 1);
    }
}

} // namespace
} // namespace platform::gl
