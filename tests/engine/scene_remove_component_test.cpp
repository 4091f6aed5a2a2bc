// Removing a component: a gravity body taken off an object stops moving it and leaves physics.
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace {

TEST(SceneRemoveComponent, BodyTakenOffStopsFallingAndCanBeAddedAgain) {
    engine::World world;
    engine::SceneObject& o = world.createObject("Falling");
    auto& body = o.add<engine::Rigidbody>();
    world.step(0.1f);
    float fallen = o.transform().position().y;
    ASSERT_LT(fallen, 0);
    o.removeComponent(body);
    EXPECT_EQ(o.get<engine::Rigidbody>(), nullptr);
    world.step(0.1f);
    EXPECT_EQ(o.transform().position().y, fallen);
    auto& again = o.add<engine::Rigidbody>();
    EXPECT_EQ(again.velocity.y, 0) << "a new body starts at rest";
    world.step(0.1f);
    EXPECT_LT(o.transform().position().y, fallen);
}

} // namespace
