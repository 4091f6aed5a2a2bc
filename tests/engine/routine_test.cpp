// Routines: first step inline, one resume per frame after every per-frame step, cancellation.
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Records in a shared journal when routines run in relation to update, so tests can compare the
// exact order of events. startRoutine runs a routine up to its first co_await before returning,
// and each later World::step resumes it once after the updates. Deactivating the object cancels
// its routines, and a routine that does this to itself still finishes the step it is in. Guarded
// covers the remaining way out, a routine still suspended when its world is destroyed.
class Stepper : public Behaviour {
public:
    std::vector<std::string>* journal = nullptr;
    int steps = 0;

    void update() override { journal->push_back(object().name() + ".update"); }
    Routine count(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++steps;
            journal->push_back(object().name() + ".step" + std::to_string(steps));
            co_await nextFrame();
        }
    }
    Routine startsAnother() {
        journal->push_back("outer");
        co_await nextFrame();
        startRoutine(count(3));
        journal->push_back("outer.again");
    }
    Routine deactivatesItself() {
        journal->push_back("before");
        object().setActive(false);
        co_await nextFrame();
        journal->push_back("after"); // never reached
    }
};

struct RoutineTest : ::testing::Test {
    World world;
    std::vector<std::string> journal;
    Stepper& make(const std::string& name) {
        auto& s = world.createObject(name).add<Stepper>();
        // Must be set before the first step, because update writes through the pointer without
        // checking it.
        s.journal = &journal;
        return s;
    }
};

} // namespace

TEST_F(RoutineTest, FirstStepRunsInsideStartThenOncePerFrameAfterUpdates) {
    Stepper& a = make("a");
    make("b");
    world.step(0.016f); // a and b started
    journal.clear();
    a.startRoutine(a.count(3));
    EXPECT_EQ(journal, (std::vector<std::string>{"a.step1"}));
    journal.clear();
    world.step(0.016f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.update", "b.update", "a.step2"}));
    world.step(0.016f);
    // Three waits need three resumes: the first two run steps 2 and 3, and this one only leaves
    // the loop and ends the routine.
    world.step(0.016f);
    EXPECT_EQ(a.steps, 3);
    EXPECT_EQ(a.runningRoutineCount(), 0u);
}

TEST_F(RoutineTest, RoutinesStartedDuringTheRoutinePassWaitForTheNextFrame) {
    Stepper& a = make("a");
    world.step(0.016f);
    a.startRoutine(a.startsAnother());
    journal.clear();
    world.step(0.016f);
    // The outer routine resumed once; the inner one it started has run just its first step.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.update", "a.step1", "outer.again"}));
    EXPECT_EQ(a.steps, 1);
    // The outer routine has finished, so the one left is the inner routine waiting after its first
    // step.
    EXPECT_EQ(a.runningRoutineCount(), 1u);
}

TEST_F(RoutineTest, SeveralRoutinesRunForOneBehaviourAndStopWithIt) {
    Stepper& a = make("a");
    world.step(0.016f);
    a.startRoutine(a.count(100));
    a.startRoutine(a.count(100));
    world.step(0.016f);
    // Two routines with two steps each, one inside startRoutine and one in the frame.
    EXPECT_EQ(a.steps, 4);
    a.object().setActive(false);
    EXPECT_EQ(a.runningRoutineCount(), 0u);
    world.destroy(a.object());
    world.step(0.016f); // destroying after cancellation leaves nothing dangling
}

TEST_F(RoutineTest, DeactivatingFromInsideARoutineEndsItAfterItsStep) {
    Stepper& a = make("a");
    world.step(0.016f);
    a.startRoutine(a.deactivatesItself());
    world.step(0.016f);
    // The only update comes from the frame before the routine started, as the inactive object gets
    // none afterwards.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.update", "before"}));
    EXPECT_EQ(a.runningRoutineCount(), 0u);
}

TEST_F(RoutineTest, RoutinesOnInactiveObjectsDoNotStart) {
    Stepper& a = make("a");
    a.object().setActive(false);
    // An id of 0 means nothing was started. Calling count only creates the routine, so its body
    // has not run and the journal stays empty.
    EXPECT_EQ(a.startRoutine(a.count(2)), 0u);
    EXPECT_TRUE(journal.empty());
}

namespace {

// A routine whose locals reach back into its behaviour when they unwind.
class Guarded : public Behaviour {
public:
    std::vector<int> inFlight;
    struct Guard {
        Guarded& owner;
        // Runs when the suspended routine is destroyed and changes a member of the behaviour, so
        // routines must go before the members do.
        ~Guard() { owner.inFlight.pop_back(); }
    };
    Routine run() {
        inFlight.push_back(1);
        Guard guard{*this};
        // The loop never ends by itself, so the guard unwinds only when the routine is cancelled
        // or destroyed.
        for (;;) co_await nextFrame();
    }
};

} // namespace

TEST(RoutineEnd, ARoutineSuspendedWhenTheWorldEndsUnwindsWhileItsBehaviourIsWhole) {
    auto world = std::make_unique<World>();
    auto& g = world->createObject("g").add<Guarded>();
    world->step(0.016f);
    g.startRoutine(g.run());
    world->step(0.016f);
    EXPECT_EQ(g.inFlight.size(), 1u);
    // g dangles from here on, so the emptied vector cannot be checked and the sanitizer has to
    // catch a late access.
    world.reset(); // must not touch freed members (run under the address sanitizer)
}
