// What a frame tells the platform about motion: behaviours' own reports, input, routines,
// objects coming and going, and animator states that move or hold still.
#include "engine/anim/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using engine::Motion;

namespace {

// Reports what it is told to in every step, and can run a routine of a few frames.
class Mover : public engine::Behaviour {
public:
    std::vector<Motion> reports;
    void update() override {
        for (Motion m : reports) animating(m);
    }
    engine::Routine turnFor(int frames) {
        for (int i = 0; i < frames; ++i) co_await engine::nextFrame();
    }
};

struct FrameMotion : ::testing::Test {
    engine::World world;
    Mover* mover = nullptr;
    FrameMotion() {
        mover = &world.createObject("Mover").add<Mover>();
        world.step(0.016f); // the first frame draws whatever the scene is
    }
    Motion stepped() {
        world.input().beginFrame();
        world.step(0.016f);
        return world.motion();
    }
};

TEST_F(FrameMotion, AStillSceneStaysUndrawnAndTheStrongestReportWins) {
    struct Case {
        std::vector<Motion> reports;
        Motion expected;
    };
    for (const Case& c : std::vector<Case>{
             {{}, Motion::None},
             {{Motion::Ambient}, Motion::Ambient},
             {{Motion::Ambient, Motion::Active, Motion::Ambient}, Motion::Active},
             {{Motion::None}, Motion::None},
         }) {
        mover->reports = c.reports;
        EXPECT_EQ(stepped(), c.expected) << c.reports.size() << " reports";
        // A report lasts one frame: the next still frame is still again.
        mover->reports.clear();
        EXPECT_EQ(stepped(), Motion::None);
    }
}

TEST_F(FrameMotion, InputCountsAsMotionInTheFrameItArrives) {
    std::vector<std::function<void(engine::InputState&)>> inputs = {
        [](engine::InputState& in) { in.pressKey(engine::Key::Space); },
        [](engine::InputState& in) { in.releaseKey(engine::Key::Space); },
        [](engine::InputState& in) { in.pressMouse(0); },
        [](engine::InputState& in) { in.releaseMouse(0); },
        [](engine::InputState& in) {
            in.setPointer({40, 30});
        },
        [](engine::InputState& in) { in.setTouches({engine::Touch{}}); },
    };
    for (size_t i = 0; i < inputs.size(); ++i) {
        world.input().beginFrame();
        inputs[i](world.input());
        world.step(0.016f);
        EXPECT_EQ(world.motion(), Motion::Active) << "input " << i;
        world.input().setTouches({});
        stepped();
    }
    // The pointer resting where it was, or a key only held, is no news.
    world.input().pressKey(engine::Key::Left);
    stepped();
    EXPECT_EQ(stepped(), Motion::None);
    world.input().setPointer({40, 30});
    EXPECT_EQ(stepped(), Motion::None);
}

TEST_F(FrameMotion, ARunningRoutineKeepsFramesComingUntilItEnds) {
    mover->startRoutine(mover->turnFor(3));
    EXPECT_EQ(stepped(), Motion::Active);
    EXPECT_EQ(stepped(), Motion::Active);
    EXPECT_EQ(stepped(), Motion::Active); // the step in which it finishes
    EXPECT_EQ(stepped(), Motion::None);
}

TEST_F(FrameMotion, ObjectsMadeShownHiddenOrDestroyedAreDrawn) {
    engine::SceneObject& made = world.createObject("Made"); // between frames
    EXPECT_EQ(stepped(), Motion::Active);
    EXPECT_EQ(stepped(), Motion::None);
    made.setActive(false);
    EXPECT_EQ(stepped(), Motion::Active);
    made.setActive(false); // no change
    EXPECT_EQ(stepped(), Motion::None);
    made.setActive(true);
    EXPECT_EQ(stepped(), Motion::Active);
    world.destroy(made);
    EXPECT_EQ(stepped(), Motion::Active);
    EXPECT_EQ(stepped(), Motion::None);
}

engine::AnimatorState pulse(bool loop, float from, float to) {
    engine::AnimatorState state;
    state.name = "Pulse";
    state.length = 0.05f;
    state.loop = loop;
    engine::AnimatorState::Track track;
    track.property = engine::AnimatorState::Property::Scale;
    track.times = {0, 1};
    track.vectors = {{from, from, from}, {to, to, to}};
    state.tracks.push_back(track);
    return state;
}

TEST_F(FrameMotion, AnimatorLoopsAreAmbientOneShotsActiveUntilTheirEndAndStillPosesNothing) {
    struct Case {
        const char* name;
        engine::AnimatorState state;
        Motion playing, afterwards;
    };
    for (const Case& c : std::vector<Case>{
             {"loop", pulse(true, 1, 1.1f), Motion::Ambient, Motion::Ambient},
             {"once", pulse(false, 1, 1.1f), Motion::Active, Motion::None},
             {"held pose", pulse(true, 1, 1), Motion::None, Motion::None},
         }) {
        engine::SceneObject& o = world.createObject(c.name);
        o.add<engine::Animator>().states = {c.state};
        stepped(); // made, and started
        EXPECT_EQ(stepped(), c.playing) << c.name;
        for (int i = 0; i < 10; ++i) stepped(); // well past the state's length
        EXPECT_EQ(stepped(), c.afterwards) << c.name;
        world.destroy(o);
        stepped();
    }
}

} // namespace
