// The die net: hinges that read their folded angle, and the controller behind its trigger.
#include "SceneryWorld.h"

#include "engine/physics/Collider.h"
#include "scenery/PivotController.h"
#include "scenery/PivotUnwrap.h"

namespace {

using engine::Vec3;
using scenery::PivotController;
using scenery::PivotUnwrap;
using scenerytest::SceneryWorld;

// Steps (one physics step a frame) until the hinge reaches `angle`; -1 if it never does.
int stepsUntil(SceneryWorld& w, const PivotUnwrap& hinge, float angle, int limit = 100) {
    // Counting from 1 makes the result the number of steps taken. The comparison is exact, so it
    // relies on the hinge landing on the angle and not passing over it.
    for (int i = 1; i <= limit; ++i) {
        w.runner.step();
        if (hinge.current == angle) return i;
    }
    return -1;
}

// Placed angles come as 0 to 360, so 270 stands for -90 and sets isNegative. The goal is the
// folded angle; a hinge placed at zero gets no axis and a goal of 0.
TEST(PivotUnwrap, ReadsItsAxisAndFoldedAngleFromHowItWasPlaced) {
    struct Case {
        Vec3 placed;
        bool x, y, z, negative;
        float goal;
    } cases[] = {
        {{90, 0, 0}, true, false, false, false, 90}, {{0, 270, 0}, false, true, false, true, -90},
        {{0, 0, 90}, false, false, true, false, 90}, {{0, 0, 270}, false, false, true, true, -90},
        {{0, 45, 0}, false, true, false, true, -90}, // taken as folded the other way
        {{0, 0, 0}, false, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SceneryWorld w;
        auto& pivot = w.world.createObject("Hinge");
        pivot.transform().setLocalEulerAngles(c.placed);
        auto& hinge = pivot.add<PivotUnwrap>();
        // The hinge has read its placement by the end of the first step, so the fields are checked
        // only after it.
        w.runner.step();
        EXPECT_EQ(hinge.isX, c.x) << c.placed.x << "," << c.placed.y << "," << c.placed.z;
        EXPECT_EQ(hinge.isY, c.y);
        EXPECT_EQ(hinge.isZ, c.z);
        EXPECT_EQ(hinge.isNegative, c.negative);
        EXPECT_EQ(hinge.goal, c.goal);
        EXPECT_EQ(hinge.current, c.goal) << "at rest it stays folded";
    }
}

// Ninety degrees in 18 steps is 5 degrees a step. The two placements check that a positive and a
// negative fold take equally long.
TEST(PivotUnwrap, UnfoldsAndFoldsInEighteenStepsEachWay) {
    for (Vec3 placed : {Vec3{90, 0, 0}, Vec3{0, 270, 0}}) {
        SceneryWorld w;
        auto& pivot = w.world.createObject("Hinge");
        pivot.transform().setLocalEulerAngles(placed);
        auto& hinge = pivot.add<PivotUnwrap>();
        w.runner.step();
        float folded = hinge.goal;
        hinge.Unwrap();
        EXPECT_EQ(stepsUntil(w, hinge, 0), 18);
        EXPECT_TRUE(hinge.finishedUnwrap());
        // Further steps after arriving show that the hinge stops there and does not run on past
        // the end.
        w.runner.step(5);
        EXPECT_EQ(hinge.current, 0) << "flat stays flat";
        // `current` is the hinge's own number; this checks that the transform has followed it.
        Vec3 e = pivot.transform().localEulerAngles();
        EXPECT_NEAR(e.x + e.y + e.z, 0, 1e-3f);
        hinge.Wrap();
        EXPECT_EQ(stepsUntil(w, hinge, folded), 18);
        w.runner.step(5);
        EXPECT_EQ(hinge.current, folded);
    }
}

// The flat hinge has a goal of 0, so folding and unfolding both leave it where it is. The one
// placed at 45 is moved to -90 in the first step, which reads back as 270.
TEST(PivotUnwrap, AFlatHingeNeverMovesAndAStrayAngleJumpsToFolded) {
    SceneryWorld w;
    auto& flat = w.world.createObject("Flat");
    auto& stray = w.world.createObject("Stray");
    stray.transform().setLocalEulerAngles({0, 45, 0});
    auto& still = flat.add<PivotUnwrap>();
    auto& jumpy = stray.add<PivotUnwrap>();
    w.runner.step();
    EXPECT_NEAR(stray.transform().localEulerAngles().y, 270, 1e-3f) << "-90 about y";
    still.Unwrap();
    jumpy.Unwrap();
    // Thirty steps are well over the 18 that a full fold takes.
    w.runner.step(30);
    EXPECT_EQ(still.current, 0);
    EXPECT_EQ(jumpy.current, 0);
    still.Wrap();
    w.runner.step(30);
    EXPECT_EQ(still.current, 0);
}

// The world comes from the base and so exists before these members are built. `root` must stay
// declared before `controller`, which is a reference to a component added to it.
struct Net : SceneryWorld {
    engine::SceneObject& root = world.createObject("Net");
    engine::SceneObject& cube = world.createObject("Cube", &root);
    engine::SceneObject& selection = world.createObject("Selection", &root);
    engine::SceneObject& visitor = world.createObject("Visitor");
    PivotController& controller;
    std::vector<PivotUnwrap*> hinges;

    // The trigger reaches 1.5 from the root in x and z, so the visitor is inside at x = 0.5 and
    // outside at 10. It is moved away here, before any step, so that no test starts with it in the
    // trigger.
    explicit Net(int hingeCount) : controller(root.add<PivotController>()) {
        auto& trigger = root.add<engine::Collider>();
        trigger.isTrigger = true;
        trigger.size = {3, 1, 3};
        visitor.add<engine::Collider>().size = {0.2f, 0.2f, 0.2f};
        away();
        selection.setActive(false);
        controller.CubeObject = &cube;
        controller.SelectionObject = &selection;
        for (int i = 0; i < hingeCount; ++i) {
            auto& pivot = world.createObject("Hinge", &root);
            // Hinges alternate between 270 about z, a goal of -90, and 90 about x, so a net of two
            // or more mixes both axes and both signs.
            pivot.transform().setLocalEulerAngles({i % 2 ? 90.0f : 0, 0, i % 2 ? 0 : 270.0f});
            hinges.push_back(&pivot.add<PivotUnwrap>());
            controller.Pivots.push_back(&pivot);
        }
    }
    void inside() { visitor.transform().setPosition({0.5f, 0, 0}); }
    void away() { visitor.transform().setPosition({10, 0, 0}); }
};

TEST(PivotController, UnfoldsWhileSomethingStaysInItsTriggerAndSwapsCubeForSelectionWhenFlat) {
    Net net(3);
    net.runner.step(3);
    EXPECT_FALSE(net.controller.isUnwrap);
    net.inside();
    // At 5 degrees a step, ten steps open a hinge by 50 degrees at most, so the cube must still be
    // showing.
    net.runner.step(10);
    EXPECT_TRUE(net.controller.isUnwrap);
    EXPECT_TRUE(net.cube.activeSelf()) << "the cube shows until every hinge is flat";
    // This makes 22 steps since the visitor came in: the 18 a hinge needs and a few to spare for
    // the trigger to notice it.
    net.runner.step(12);
    for (auto* h : net.hinges) EXPECT_EQ(h->current, 0);
    EXPECT_FALSE(net.cube.activeSelf());
    EXPECT_TRUE(net.selection.activeSelf());
}

// Leaving before the hinges are flat must never bring up the selection, so both objects are
// checked after every step of the way back, not just at the end.
TEST(PivotController, LeavingHalfwayTurnsTheHingesBackWithTheCubeShownThroughout) {
    Net net(2);
    net.runner.step();
    net.inside();
    // Nine steps cover 45 degrees at most, which leaves the hinge strictly between its two ends,
    // as the next checks require.
    net.runner.step(9);
    float halfway = net.hinges[0]->current;
    EXPECT_NE(halfway, 0);
    EXPECT_NE(halfway, net.hinges[0]->goal);
    net.away();
    for (int i = 0; i < 30; ++i) {
        net.runner.step();
        EXPECT_TRUE(net.cube.activeSelf());
        EXPECT_FALSE(net.selection.activeSelf());
    }
    EXPECT_FALSE(net.controller.isUnwrap);
    for (auto* h : net.hinges) EXPECT_EQ(h->current, h->goal);
}

// With no hinges the condition that every hinge is flat holds from the start, so two steps are
// enough for the swap, and two more for the swap back.
TEST(PivotController, AnEmptyHingeListSwapsAtOnce) {
    Net net(0);
    net.runner.step();
    net.inside();
    net.runner.step(2);
    EXPECT_FALSE(net.cube.activeSelf());
    EXPECT_TRUE(net.selection.activeSelf());
    net.away();
    net.runner.step(2);
    EXPECT_TRUE(net.cube.activeSelf());
    EXPECT_FALSE(net.selection.activeSelf());
}

} // namespace
