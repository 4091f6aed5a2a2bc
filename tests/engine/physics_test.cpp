// Ray queries, gravity bodies and triggers against oriented boxes.
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct PhysicsTest : ::testing::Test {
    World world;
    // The tests below rely on a new collider being a unit cube centred on the object, so its faces
    // lie 0.5 from the given position. The world owns the object; the reference is only borrowed.
    SceneObject& box(const std::string& name, Vec3 at) {
        SceneObject& o = world.createObject(name);
        o.transform().setPosition(at);
        o.add<Collider>();
        return o;
    }
};

class TriggerLog : public Behaviour {
public:
    int stays = 0, exits = 0;
    void onTriggerStay(Collider&) override { ++stays; }
    void onTriggerExit(Collider&) override { ++exits; }
};

class PressLog : public Behaviour {
public:
    int presses = 0;
    void onPointerDown() override { ++presses; }
};

} // namespace

TEST_F(PhysicsTest, RaysTakeTheFirstHitAndNeverTheColliderTheyStartIn) {
    SceneObject& die = box("die", {0, 0, 0});
    // The tile spans y from -1.5 to -0.5, so its top face is 0.5 below the ray's start, the
    // distance expected below.
    SceneObject& tile = box("tile", {0, -1, 0});
    // From inside the die straight down: the die is skipped, the tile is hit.
    auto hit = world.physics().raycast({0, 0, 0}, {0, -5, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->object(), &tile);
    EXPECT_NEAR(hit->distance, 0.5f, 1e-5);
    // The direction's length does not limit the ray; a maximum distance does.
    box("far", {0, 0, 10});
    // The near face of "far" is at 9.5. A direction only 0.001 long still reaches it, while the
    // limit of 3 in the next check stops short.
    EXPECT_TRUE(world.physics().raycast({0, 0, 0}, {0, 0, 0.001f}));
    EXPECT_FALSE(world.physics().raycast({0, 0, 0}, {0, 0, 1}, 3));
    // Disabled colliders, inactive objects and the ignore layer are not hit.
    tile.get<Collider>()->setEnabled(false);
    // With the tile disabled nothing else lies below, and the die around the start is still
    // skipped, so the ray finds nothing.
    EXPECT_FALSE(world.physics().raycast({0, 0, 0}, {0, -1, 0}));
    tile.get<Collider>()->setEnabled(true);
    tile.setLayer(SceneObject::IGNORE_RAYCAST_LAYER);
    EXPECT_FALSE(world.physics().raycast({0, 0, 0}, {0, -1, 0}));
    (void)die;
}

TEST_F(PhysicsTest, AControlLyingOnTheBoardIsSeenOnlyByThePointer) {
    SceneObject& tile = box("tile", {0, -1, 0});
    // The arrow spans y from -0.9 to 0.1 and so covers the tile's top at -0.5. Coming from above,
    // a ray meets the arrow first, so finding the tile proves the layer was skipped.
    SceneObject& arrow = box("arrow", {0, -0.4f, 0});
    arrow.setLayer(SceneObject::POINTER_ONLY_LAYER);
    // A die's look downwards finds the tile under the arrow; a click finds the arrow.
    auto below = world.physics().raycast({0, 2, 0}, {0, -1, 0});
    ASSERT_TRUE(below);
    EXPECT_EQ(&below->object(), &tile);
    auto click = world.physics().pointerRaycast({{0, 2, 0}, {0, -1, 0}});
    ASSERT_TRUE(click);
    EXPECT_EQ(&click->object(), &arrow);
}

TEST_F(PhysicsTest, ThreeCellReachSeesTheNearFaceOfADieThreeCellsAway) {
    // The ray starts inside this box, which therefore does not count. The box at 3 has its near
    // face at 2.5, within reach; the one at 4 has it at 3.5, beyond the limit of 3.
    box("near", {0, 0, 0});
    box("threeAway", {3, 0, 0});
    EXPECT_TRUE(world.physics().raycast({0, 0, 0}, {1, 0, 0}, 3));
    world.destroy(*world.find("threeAway"));
    world.step(0.016f);
    box("fourAway", {4, 0, 0});
    EXPECT_FALSE(world.physics().raycast({0, 0, 0}, {1, 0, 0}, 3));
}

TEST_F(PhysicsTest, RotatedAndScaledBoxesFollowTheirTransform) {
    SceneObject& o = box("slab", {0, 0, 0});
    o.transform().setLocalScale({4, 0.2f, 0.2f});
    // After the quarter turn the slab reaches 2 along Z but only 0.1 along X. If the rotation were
    // ignored, both results below would swap.
    o.transform().setRotation(Quat::angleAxis(90, Vec3::up())); // long side now along Z
    EXPECT_TRUE(world.physics().raycast({0, 5, 1.5f}, {0, -1, 0}));
    EXPECT_FALSE(world.physics().raycast({1.5f, 5, 0}, {0, -1, 0}));
}

TEST_F(PhysicsTest, GravityBodiesFallInFixedSteps) {
    SceneObject& tile = box("tile", {0, -1, 0});
    tile.add<Rigidbody>();
    world.step(0.1f); // five fixed steps
    EXPECT_LT(tile.transform().position().y, -1.05f);
    tile.get<Rigidbody>()->isKinematic = true;
    // Exact equality is intended: a kinematic body must not move at all, even with the speed it
    // gathered while falling.
    float y = tile.transform().position().y;
    world.step(0.1f);
    EXPECT_EQ(tile.transform().position().y, y);
}

TEST_F(PhysicsTest, TriggersReportStayingEveryFixedStepAndLeavingOnce) {
    SceneObject& zone = box("zone", {0, 0, 0});
    zone.get<Collider>()->isTrigger = true;
    auto& log = zone.add<TriggerLog>();
    // The visitor spans x from 0 to 1 and the zone ends at 0.5, so they overlap by half a cell.
    SceneObject& visitor = box("visitor", {0.5f, 0, 0});
    // 0.04 s holds two fixed steps of 0.02 s, hence two stays.
    world.step(0.04f);
    EXPECT_EQ(log.stays, 2);
    // Now clear of the zone. Two more fixed steps run, yet the exit is reported once and the stays
    // remain at 2.
    visitor.transform().setPosition({5, 0, 0});
    world.step(0.04f);
    EXPECT_EQ(log.exits, 1);
    EXPECT_EQ(log.stays, 2);
}

TEST_F(PhysicsTest, PointerPressesReachTheColliderUnderThePointer) {
    SceneObject& cam = world.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.add<Camera>();
    cam.transform().setPosition({0, 0, -10});
    SceneObject& target = box("target", {0, 0, 0});
    auto& log = target.add<PressLog>();
    world.step(0.016f);
    // Input is set after beginFrame and before step, so the press belongs to this frame.
    world.input().beginFrame();
    world.input().setPointer({640, 360}); // the middle of the screen
    world.input().pressMouse(0);
    world.step(0.016f);
    EXPECT_EQ(log.presses, 1);
    world.input().beginFrame();
    world.input().releaseMouse(0);
    // The button is released and pressed again, so this is a new press. Only the pointer's place,
    // away from the target, keeps the count at 1.
    world.input().setPointer({10, 10});
    world.input().pressMouse(0);
    world.step(0.016f);
    EXPECT_EQ(log.presses, 1);
}
