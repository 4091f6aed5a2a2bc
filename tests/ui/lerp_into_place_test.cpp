// Sliding controls: when they count as arrived, and how a hide while coming in plays out.
#include "engine/scene/World.h"
#include "engine/ui/UiRect.h"
#include "platform/headless/HeadlessRunner.h"
#include "ui/LerpIntoPlace.h"

#include <gtest/gtest.h>

namespace {

// Steps one sliding control through a small headless world and checks its eased motion, the
// distance at which it counts as arrived, and a hide that interrupts it. Start, destination and
// speed are set before the first step, because that step puts the control at its start and already
// moves it.
struct Slide : ::testing::Test {
    engine::World world;
    platform::HeadlessRunner runner{world, 0.1f};
    engine::SceneObject& o = world.createObject("control");
    engine::UiRect& rect = o.add<engine::UiRect>();
    ui::LerpIntoPlace& lerp = o.add<ui::LerpIntoPlace>();

    Slide() {
        lerp.StartLocation = {200, 0};
        lerp.Destination = {0, 0};
        lerp.speed = 5; // half the remaining way per 0.1 s frame
    }
};

TEST_F(Slide, StartsHiddenAndEasesIn) {
    runner.step();
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 100) << "start-up puts it at the start, then half";
    runner.step();
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 50);
    // From 50 the halving gives 25, 12.5, 6.25, 3.125, 1.5625 and 0.78, so the control is under
    // one unit well within these 20 frames.
    runner.step(20);
    EXPECT_TRUE(lerp.doneMoving);
    EXPECT_LT(rect.anchoredPosition.x, 1);
}

struct NearCase {
    float x, y;
    bool stops;
};
class Arrival : public Slide, public ::testing::WithParamInterface<NearCase> {};

TEST_P(Arrival, WithinOneUnitOnBothAxesItStops) {
    runner.step();
    // The frame before this uses up the start-up placement, which would otherwise overwrite the
    // position set here.
    rect.anchoredPosition = {GetParam().x, GetParam().y};
    lerp.doneMoving = false;
    runner.step();
    EXPECT_EQ(lerp.doneMoving, GetParam().stops);
    if (GetParam().stops) {
        EXPECT_FLOAT_EQ(rect.anchoredPosition.x, GetParam().x);
    }
}

// The limit is strict: exactly 1 or -1 on one axis keeps the control moving. The -0.99 case shows
// that distance counts without its sign.
INSTANTIATE_TEST_SUITE_P(Distances, Arrival,
                         ::testing::Values(NearCase{1, 0, false}, NearCase{0, -1, false},
                                           NearCase{0.99f, 0.99f, true},
                                           NearCase{-0.99f, 0.5f, true}));

TEST_F(Slide, AHideWhileComingInStopsOneFrameThenGoesBack) {
    runner.step();
    ASSERT_FALSE(lerp.doneMoving);
    lerp.Hide();
    float at = rect.anchoredPosition.x;
    runner.step();
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, at) << "stops for a frame";
    EXPECT_TRUE(lerp.doneMoving);
    runner.step();
    EXPECT_GT(rect.anchoredPosition.x, at) << "then heads back out";
    runner.step(30);
    EXPECT_GT(rect.anchoredPosition.x, 199);
    lerp.Activate();
    EXPECT_FALSE(lerp.doneMoving);
    EXPECT_FALSE(lerp.hide);
}

} // namespace
