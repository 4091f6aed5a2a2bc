// Rotations, Euler read-back and grid snapping as the board relies on them.
#include "engine/math/Quat.h"
#include "engine/math/Snap.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Exercises quaternion rotations and the rounding, stepping and comparison helpers used for
// snapping. Rotations are judged mostly by where they send a vector, and expectNear compares such
// vectors one component at a time within an absolute tolerance. Rounding and the final step onto a
// target are compared exactly, because there the last bit matters.
void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

} // namespace

TEST(Rotation, RightHandQuarterTurns) {
    struct Case {
        Vec3 axis, from, to;
    };
    for (auto [axis, from, to] : {Case{Vec3::right(), Vec3::up(), Vec3::forward()},
                                  Case{Vec3::forward(), Vec3::right(), Vec3::up()},
                                  Case{Vec3::up(), Vec3::forward(), Vec3::right()}}) {
        // Only one Euler angle is non-zero here, so both constructions must agree. In the first
        // case a turn of 90 about right carries up onto forward.
        expectNear(Quat::angleAxis(90, axis) * from, to);
        expectNear(Quat::euler(axis * 90) * from, to);
    }
}

TEST(Rotation, EulerAppliesZThenXThenY) {
    Quat q = Quat::euler(90, 90, 90);
    // The rightmost factor acts first. {1, 2, 3} becomes {-2, 1, 3} after Z, {-2, -3, 1} after X
    // and {1, -3, 2} after Y.
    Quat composed = Quat::angleAxis(90, Vec3::up()) * Quat::angleAxis(90, Vec3::right()) *
                    Quat::angleAxis(90, Vec3::forward());
    expectNear(q * Vec3{1, 2, 3}, composed * Vec3{1, 2, 3});
}

TEST(Rotation, EulerReadBackStaysInZeroTo360AndRebuildsTheRotation) {
    struct Case {
        Vec3 set, readBack;
    };
    for (auto [set, readBack] :
         {Case{{270, 0, 0}, {270, 0, 0}}, Case{{-90, 0, 0}, {270, 0, 0}},
          Case{{0, -45, 0}, {0, 315, 0}}, Case{{10, 20, 30}, {10, 20, 30}},
          Case{{0, 0, 359.5f}, {0, 0, 359.5f}}, Case{{90, 180, 0}, {90, 180, 0}}}) {
        Vec3 e = Quat::euler(set).eulerAngles();
        expectNear(e, readBack, 1e-3f);
        for (float v : {e.x, e.y, e.z}) {
            EXPECT_GE(v, 0);
            EXPECT_LT(v, 360);
        }
    }
    // Any rotation, including ones past 90 about X, comes back as the same rotation.
    for (Vec3 set : {Vec3{180, 0, 0}, Vec3{135, 45, 300}, Vec3{270, 90, 90}}) {
        Vec3 probe{0.3f, -0.5f, 0.8f};
        // Several angle triples describe one rotation, so the rotated probe is compared and not
        // the angles.
        expectNear(Quat::euler(Quat::euler(set).eulerAngles()) * probe, Quat::euler(set) * probe);
    }
}

TEST(Rotation, LookRotationPointsForwardAlongTheGivenDirection) {
    Quat q = Quat::lookRotation({1, 0, 0}, Vec3::up());
    expectNear(q * Vec3::forward(), {1, 0, 0});
    expectNear(q * Vec3::up(), {0, 1, 0});
}

TEST(Snap, HalvesRoundToTheEvenNeighbour) {
    struct Case {
        float value, rounded;
    };
    for (auto [value, rounded] : {Case{2.5f, 2}, Case{3.5f, 4}, Case{-2.5f, -2}, Case{1.5f, 2},
                                  Case{0.49f, 0}, Case{-0.51f, -1}})
        EXPECT_EQ(roundHalfEven(value), rounded) << value;
}

TEST(Snap, MoveTowardsLandsExactlyOnTheTarget) {
    // The remaining 0.5 is less than the step of 0.75, so the result is the target and not 90.25.
    EXPECT_EQ(moveTowards(89.5f, 90.0f, 0.75f), 90.0f);
    EXPECT_EQ(moveTowards(10.0f, 0.0f, 4.0f), 6.0f);
    Vec3 v = moveTowards(Vec3{0, 0, 0}, Vec3{0, 0, 1}, 0.4f);
    EXPECT_FLOAT_EQ(v.z, 0.4f);
    EXPECT_TRUE(moveTowards(Vec3{0, 0, 0.9f}, Vec3{0, 0, 1}, 0.4f).exactlyEquals({0, 0, 1}));
}

TEST(Snap, PointsAreEqualBelowTheSquaredDistanceBound) {
    // The squared distances are about 8e-11 here and 4e-10 below, so the bound lies between them.
    EXPECT_TRUE(approximatelyEqual({4, 0, 0}, {4 + 9e-6f, 0, 0}));
    EXPECT_FALSE(approximatelyEqual({4, 0, 0}, {4 + 2e-5f, 0, 0}));
}
