// A frame the world calls still is one the window may leave undrawn: from the title into the
// first level, through its intro, two rolls and the solve, every such frame must look exactly
// like the frame before it, or the player would see a stale picture.
#include "engine/input/InputState.h"
#include "platform/headless/OffscreenRenderer.h"
#include "ui_test_support.h"

#include <cstring>

using uitest::InLevel;

namespace {

struct StillFrames : InLevel {
    std::unique_ptr<platform::OffscreenRenderer> renderer;
    std::vector<std::uint8_t> previous;
    int stillFrames = 0;
    std::vector<std::string> changedWhileStill;
    std::string phase;

    // One frame, drawn; a still frame must match the last picture exactly.
    void frame() {
        runner.step();
        renderer->render(world);
        std::vector<std::uint8_t> now = renderer->readFrame().pixels();
        if (world.motion() == engine::Motion::None) {
            ++stillFrames;
            if (now != previous && changedWhileStill.size() < 5)
                changedWhileStill.push_back(phase + " frame " + std::to_string(runner.frame()));
        }
        previous = std::move(now);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    bool framesUntil(const std::function<bool()>& done, int most) {
        for (int i = 0; i < most; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    void key(engine::Key k) {
        runner.tapKey(k);
        frames(2);
    }
};

TEST_F(StillFrames, LookTheSameAsTheFrameBefore) {
    std::string error;
    renderer = platform::OffscreenRenderer::open(320, 180, {}, &error);
    if (!renderer) GTEST_SKIP() << error;
    flow::startGame(world);
    phase = "title";
    frames(260); // the title accepts a press after three seconds
    runner.tapMouse({160, 90});
    phase = "fade into the level";
    ASSERT_TRUE(framesUntil([&] { return activeLevel() != nullptr; }, 300));
    phase = "intro";
    frames(90);
    key(engine::Key::Space);
    ASSERT_TRUE(framesUntil([&] { return !activeLevel()->isPaused; }, 600));
    phase = "waiting for a move";
    frames(120);
    phase = "rolls";
    key(engine::Key::Up);
    ASSERT_TRUE(framesUntil([&] { return !activeLevel()->isMoving; }, 300));
    frames(30);
    key(engine::Key::Up);
    phase = "solved";
    ASSERT_TRUE(framesUntil([&] { return activeLevel()->isDone; }, 600));
    phase = "results";
    frames(90);
    EXPECT_TRUE(changedWhileStill.empty()) << changedWhileStill.front();
    // The run did rest somewhere, or it proved nothing.
    EXPECT_GT(stillFrames, 100);
}

} // namespace
