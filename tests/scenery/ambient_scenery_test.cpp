// The ambient scenery behaviours: light shafts, fish, bobbing and spinning objects, figures.
#include "SceneryWorld.h"

#include "engine/anim/Animator.h"
#include "scenery/AutomaticRotate.h"
#include "scenery/Fish.h"
#include "scenery/FloatingObject.h"
#include "scenery/GodRays.h"
#include "scenery/HumanoidController.h"
#include "scenery/JointSwing.h"
#include "scenery/Rotator.h"
#include "scenery/TimeOfDay.h"

namespace {

using engine::Quat;
using engine::Vec3;
using scenery::GodRays;
using scenerytest::angleGap;
using scenerytest::SceneryWorld;

// The last two arguments are the distance where the shaft is gone and the one where it is full. At
// 7.5 the fade is (10 - 7.5) / (10 - 5) = 0.5, at 6 it is 0.8, and outside the range it is held to
// 0 or 1.
TEST(GodRays, FadeIsFullNearNoneFarAndLinearBetween) {
    struct Case {
        float distance, fade;
    } cases[] = {{7.5f, 0.5f}, {4, 1}, {5, 1}, {10, 0}, {12, 0}, {6, 0.8f}};
    for (auto c : cases)
        EXPECT_NEAR(GodRays::fadeAt(c.distance, 10, 5), c.fade, 1e-6f) << c.distance;
    // Content that gives equal distances gets a hard edge, not a division by zero.
    EXPECT_EQ(GodRays::fadeAt(3, 4, 4), 1);
    EXPECT_EQ(GodRays::fadeAt(5, 4, 4), 0);
}

// The drift adds seconds x speed x 0.01 and keeps the fraction. From 0, 40 seconds at speed 3
// gives 1.2, which wraps to 0.2; from 0.1, 10 seconds at -3 gives -0.2, which wraps up to 0.8.
TEST(GodRays, DriftWrapsIntoZeroToOne) {
    EXPECT_NEAR(GodRays::drifted(0, 40, 3), 0.2f, 1e-5f);
    EXPECT_NEAR(GodRays::drifted(0.9f, 10, 3), 0.2f, 1e-5f);
    EXPECT_NEAR(GodRays::drifted(0.1f, 10, -3), 0.8f, 1e-5f) << "never negative";
    // A full pass lands on the wrap itself, where rounding may leave the result just above 0 or
    // just below 1, so both ends are accepted.
    float back = GodRays::drifted(0, 100.0f / 3.0f, 3);
    EXPECT_TRUE(back < 1e-4f || back > 1 - 1e-4f) << "one pass every 33 1/3 seconds: " << back;
}

// The second renderer shares the material so that a write to the shared one would show. The camera
// is 7.5 away along X and 3 above; the expected half fade matches the level distance with limits
// 10 and 5, as the slanted distance of about 8.08 would give about 0.38.
TEST(GodRays, TurnsToTheCameraAboutItsOwnAxisAndFadesItsOwnMaterial) {
    SceneryWorld w;
    engine::Material shared;
    shared.shader = "lightshaft";
    w.camera({7.5f, 3, 0});
    auto& shaft = w.world.createObject("Shaft");
    shaft.add<engine::Renderer>().setMaterial(&shared);
    auto& rays = shaft.add<GodRays>();
    auto& other = w.world.createObject("Other");
    other.add<engine::Renderer>().setMaterial(&shared);
    w.runner.step(2);

    ASSERT_NE(rays.mat, nullptr);
    EXPECT_NE(rays.mat, &shared) << "the shaft fades its own copy";
    EXPECT_FALSE(shared.hasProperty("_Fade"));
    EXPECT_NEAR(rays.mat->getFloat("_Fade"), 0.5f, 1e-5f);
    // Two frames of 0.02 seconds at speed 3 move the texture by 0.0012, by the same rule as
    // drifted().
    EXPECT_NEAR(rays.mat->getFloat("_YOffset"), 2 * 0.02f * 0.01f * 3, 1e-6f);
    // Its axis stays up; its face turns towards the camera, level with it.
    Vec3 up = shaft.transform().rotation() * Vec3::up();
    // The camera is on the +X side and forward comes out as -X, so the side turned to the camera
    // is the shaft's local -Z side.
    Vec3 forward = shaft.transform().rotation() * Vec3::forward();
    EXPECT_NEAR(up.y, 1, 1e-5f);
    EXPECT_NEAR(forward.x, -1, 1e-5f);
}

// Exact comparison is meant here: without a target the position must not be written with even a
// rounding error. The speed still gets a value between 0.1 and 1.
TEST(Fish, WithoutATargetStaysPut) {
    SceneryWorld w;
    auto& fish = w.world.createObject("Fish");
    fish.transform().setPosition({1, -2, 3});
    auto& f = fish.add<scenery::Fish>();
    w.runner.step(30);
    Vec3 p = fish.transform().position();
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.y, -2);
    EXPECT_EQ(p.z, 3);
    EXPECT_GE(f.speed, 0.1f);
    EXPECT_LE(f.speed, 1.0f);
}

// Facing uses the full direction to the target, (0, 2, 3), whose length is the square root of 13,
// while movement changes only x and z. The fish therefore looks up without rising.
TEST(Fish, FacesAHigherTargetButKeepsItsDepthAndStopsUnderIt) {
    SceneryWorld w;
    auto& target = w.world.createObject("Target");
    target.transform().setPosition({0, 2, 3});
    auto& fish = w.world.createObject("Fish");
    auto& f = fish.add<scenery::Fish>();
    f.target = &target;
    w.runner.step();
    Vec3 facing = fish.transform().rotation() * Vec3::forward();
    EXPECT_NEAR(facing.y, 2 / std::sqrt(13.0f), 1e-4f) << "it looks up at the target";
    EXPECT_NEAR(fish.transform().position().y, 0, 1e-6f);
    // The fish also writes its own yaw to the target, 0 here, but must not pass on its upward
    // pitch.
    EXPECT_NEAR(angleGap(target.transform().eulerAngles().y, 0), 0, 1e-3f);
    EXPECT_NEAR(target.transform().eulerAngles().x, 0, 1e-4f);
    // The speed is only known to lie within a range, so the time of arrival varies. The test
    // checks the resting place after a long run, which also shows that the fish does not overshoot
    // or circle.
    w.runner.stepSeconds(40);
    EXPECT_NEAR(fish.transform().position().x, 0, 1e-5f);
    EXPECT_NEAR(fish.transform().position().z, 3, 1e-5f);
    EXPECT_NEAR(fish.transform().position().y, 0, 1e-6f);
}

// Each fish writes its yaw to the shared target, so the later write wins. East would leave 90, but
// North is created and given its behaviour second, and its 0 remains.
TEST(Fish, TwoFishOnOneTargetTheLastToStepSetsItsYaw) {
    SceneryWorld w;
    auto& target = w.world.createObject("Target");
    auto& east = w.world.createObject("East");
    east.transform().setPosition({-4, 0, 0}); // faces +X: yaw 90
    auto& north = w.world.createObject("North");
    north.transform().setPosition({0, 0, -4}); // faces +Z: yaw 0
    east.add<scenery::Fish>().target = &target;
    north.add<scenery::Fish>().target = &target;
    w.runner.step();
    EXPECT_NEAR(angleGap(target.transform().eulerAngles().y, 0), 0, 1e-3f);
}

// The bob is an offset from the starting local position, so it must be 0 at time zero or the stone
// would jump when it starts. Only y may change, which is why x and z are compared exactly.
TEST(FloatingObject, RestsAtItsPlaceAtTimeZeroAndStaysWithinItsAmplitude) {
    EXPECT_EQ(scenery::FloatingObject::bob(0, 0.5f, 1, 0.7f), 0);
    SceneryWorld w;
    auto& stone = w.world.createObject("Stone");
    stone.transform().setLocalPosition({2, 1, -1});
    auto& f = stone.add<scenery::FloatingObject>();
    f.amplitude = 0.4f;
    float highest = 1, lowest = 1;
    for (int i = 0; i < 600; ++i) {
        w.runner.step();
        Vec3 p = stone.transform().localPosition();
        EXPECT_EQ(p.x, 2);
        EXPECT_EQ(p.z, -1);
        highest = std::max(highest, p.y), lowest = std::min(lowest, p.y);
    }
    // The stone starts at y = 1 with amplitude 0.4, which bounds it to 0.6 and 1.4 whatever
    // variance it was given; the small margin is for float rounding.
    EXPECT_LE(highest, 1.4f + 1e-5f);
    EXPECT_GE(lowest, 0.6f - 1e-5f);
    EXPECT_GT(highest - lowest, 0) << "variance " << f.randomVariance;
}

TEST(Spinning, RotatorTurnsAboutItsOwnAxisAtItsRpm) {
    SceneryWorld w;
    auto& wheel = w.world.createObject("Wheel");
    wheel.transform().setRotation(Quat::euler(0, 90, 0)); // its own x is the world's -z
    auto& r = wheel.add<scenery::Rotator>();
    r.rpm = 30;
    w.runner.stepSeconds(1); // 50 frames of 0.02 s: 180 degrees
    Vec3 up = wheel.transform().rotation() * Vec3::up();
    // Up turning over does not settle which axis was used. A half turn about the wheel's own z, or
    // about the world's x, would also send this side vector to +Z; only its own x leaves it at -Z.
    Vec3 side = wheel.transform().rotation() * Vec3::right();
    EXPECT_NEAR(up.y, -1, 1e-3f);
    EXPECT_NEAR(side.z, -1, 1e-3f) << "the axis itself does not move";
}

TEST(Spinning, AutomaticRotateAddsDegreesASecondPerAxis) {
    SceneryWorld w;
    auto& top = w.world.createObject("Top");
    top.add<scenery::AutomaticRotate>().rotation = {0, 45, 0};
    w.runner.stepSeconds(1);
    EXPECT_NEAR(top.transform().eulerAngles().y, 45, 1e-2f);
    // Eight more seconds at 45 degrees a second make one full turn, so the yaw comes back to 45.
    // The wider tolerance allows for rounding over 400 more frames.
    w.runner.stepSeconds(8);
    EXPECT_NEAR(angleGap(top.transform().eulerAngles().y, 45), 0, 0.1f);
}

// Each pass builds a fresh world, so no animator state carries over. With idleAmplitude at 0 an
// idle joint must stay still, while a moving one nears its 60 degrees after three whole swings; 50
// leaves room for frame timing.
TEST(Figure, HumanoidControllerSetsIsIdleOnceAndTheJointsFollowIt) {
    for (bool idle : {true, false}) {
        SceneryWorld w;
        auto& figure = w.world.createObject("Figure");
        auto& animator = figure.add<engine::Animator>();
        animator.states.resize(1);
        animator.states[0].name = "Stand";
        animator.states[0].loop = true;
        figure.add<scenery::HumanoidController>().isIdle = idle;
        auto& shoulder = w.world.createObject("Shoulder", &figure);
        auto& swing = shoulder.add<scenery::JointSwing>();
        swing.figure = &figure;
        swing.amplitude = 60;
        swing.idleAmplitude = 0;
        swing.rate = 1;
        swing.phase = 0.25f; // at its widest at whole seconds
        w.runner.stepSeconds(3);
        EXPECT_EQ(animator.getBool("isIdle"), idle);
        // A rotation's angle is twice the arc cosine of its quaternion's w. The absolute value
        // treats q and -q as the same rotation, and the cap at 1 keeps rounding from making acos
        // return NaN.
        float angle = 2 *
                      std::acos(std::min(1.0f, std::abs(shoulder.transform().localRotation().w))) *
                      180 / 3.14159265f;
        if (idle)
            EXPECT_NEAR(angle, 0, 1e-3f);
        else
            EXPECT_GT(angle, 50);
    }
}

TEST(TimeOfDay, SetsTheSunAndHazeWhileShownAndGivesTheSceneItsLightBackWhenHidden) {
    SceneryWorld w;
    auto& eye = w.camera({0, 5, -5});
    auto& sun = w.world.createObject("Sun");
    sun.transform().setEulerAngles({55, -40, 0});
    auto& light = sun.add<engine::Light>();
    // Each object is switched off before it is returned, so neither sets the light until the test
    // shows it. The spread becomes the object's scale, which multiplies the fog distances: 10 and
    // 20 become 20 and 40 for Dusk.
    auto makeWorld = [&](const char* name, float intensity, float spread) -> engine::SceneObject& {
        auto& o = w.world.createObject(name);
        o.transform().setLocalScale({spread, spread, spread});
        auto& hour = o.add<scenery::TimeOfDay>();
        hour.sunAngles = {30, 60, 0};
        hour.sunIntensity = intensity;
        hour.fogColor = {0.8f, 0.9f, 1, 0.6f};
        hour.fogStart = 10;
        hour.fogEnd = 20;
        o.setActive(false);
        return o;
    };
    auto& dusk = makeWorld("Dusk", 0.8f, 2);
    auto& noon = makeWorld("Noon", 1.2f, 1);
    const engine::Camera& camera = *eye.get<engine::Camera>();
    dusk.setActive(true);
    w.runner.step();
    EXPECT_NEAR(sun.transform().eulerAngles().x, 30, 1e-3f);
    EXPECT_FLOAT_EQ(light.intensity, 0.8f);
    EXPECT_FLOAT_EQ(camera.fogStart, 20) << "the haze spreads with the scenery";
    EXPECT_FLOAT_EQ(camera.fogEnd, 40);
    EXPECT_FLOAT_EQ(camera.fogColor.a, 0.6f);
    dusk.setActive(false);
    // There is no step between hiding and these checks, so the light must be given back within
    // setActive itself.
    EXPECT_NEAR(sun.transform().eulerAngles().x, 55, 1e-3f);
    EXPECT_FLOAT_EQ(light.intensity, 1);
    EXPECT_FLOAT_EQ(camera.fogColor.a, 0) << "hidden scenery leaves no haze";
    // The next level's world shows before the last one's is put away: that one leaves the
    // new world's light alone.
    dusk.setActive(true);
    noon.setActive(true);
    dusk.setActive(false);
    EXPECT_FLOAT_EQ(light.intensity, 1.2f);
    noon.setActive(false);
    // Noon took over while Dusk's 0.8 was in force, yet hiding it must bring back the scene's own
    // 1. The original light has to outlast the handover.
    EXPECT_FLOAT_EQ(light.intensity, 1);
}

} // namespace
