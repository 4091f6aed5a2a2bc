// Display frames turned into fixed world steps: how many run, and which step sees a key.
#include "engine/scene/Behaviour.h"
#include "engine/scene/LogicTick.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Counts steps and the steps in which a key went down.
class KeyCounter : public Behaviour {
public:
    int steps = 0;
    std::vector<int> downAt;
    void update() override {
        ++steps;
        if (world().input().keyDown(Key::Space)) downAt.push_back(steps);
    }
};

TEST(LogicTick, DisplayFramesOfAnyLengthGiveSixtyStepsASecond) {
    struct Case {
        const char* what;
        double frameSeconds;
        int frames;
        int steps;
    } cases[] = {
        {"30 Hz", 1.0 / 30, 30, 60},
        {"60 Hz", 1.0f / 60, 60, 60}, // the float frame time of the headless runs
        {"144 Hz", 1.0 / 144, 144, 60},
        {"240 Hz", 1.0 / 240, 240, 60},
        {"an uneven 75 Hz", 1.0 / 75, 150, 120},
        {"a two-second stall is not caught up", 2.0, 1, LogicTick::MAX_STEPS_PER_FRAME},
        {"a clock going back runs nothing", -1.0, 1, 0},
    };
    for (const Case& c : cases) {
        World world;
        auto& counter = world.createObject("counter").add<KeyCounter>();
        LogicTick tick(world);
        int ran = 0;
        for (int f = 0; f < c.frames; ++f) ran += tick.advance(c.frameSeconds);
        EXPECT_EQ(ran, c.steps) << c.what;
        EXPECT_EQ(counter.steps, c.steps) << c.what;
        EXPECT_FLOAT_EQ(static_cast<float>(world.clock().time), c.steps / 60.0f) << c.what;
    }
}

TEST(LogicTick, AScreenPacedAtSixtyHertzRunsOneStepEveryFrameDespiteItsJitter) {
    World world;
    LogicTick tick(world);
    for (int f = 0; f < 600; ++f) {
        const double jitter = (f % 3 - 1) * 0.0006; // 0.6 ms early, on time, late
        EXPECT_EQ(tick.advance(1.0 / 60 + jitter), 1) << "frame " << f;
    }
}

TEST(LogicTick, AKeyIsSeenByExactlyOneStepWhateverTheDisplay) {
    for (double hz : {30.0, 60.0, 144.0, 240.0}) {
        World world;
        auto& counter = world.createObject("counter").add<KeyCounter>();
        LogicTick tick(world);
        // A tap: down in one display frame, up in the next, after a second of play.
        const int pressFrame = static_cast<int>(hz);
        for (int f = 0; f < 2 * static_cast<int>(hz); ++f) {
            tick.beginDisplayFrame();
            if (f == pressFrame) world.input().pressKey(Key::Space);
            if (f == pressFrame + 1) world.input().releaseKey(Key::Space);
            tick.advance(1.0 / hz);
            if (f == pressFrame) {
                EXPECT_EQ(counter.downAt.size(), 1u) << hz << " Hz: answered in its own frame";
            }
        }
        ASSERT_EQ(counter.downAt.size(), 1u) << hz << " Hz";
        EXPECT_EQ(counter.downAt[0], 61) << hz << " Hz: the first step after the press";
        EXPECT_EQ(counter.steps, 120) << hz << " Hz: an early step is paid back";
    }
}

} // namespace
} // namespace engine
