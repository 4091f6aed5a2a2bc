// When frames start and which are drawn: the cap, the display's pace, scenery held to its
// share of a core, and nothing drawn while nothing moves.
#include "platform/sdl/FramePacer.h"

#include <gtest/gtest.h>

using engine::Motion;
using platform::sdl::FramePacer;

namespace {

// Runs `seconds` of frames at the pacer's own pace from `now` on, each with `motion`; counts
// those drawn, each costing `drawCost` seconds of processor time.
int drawnIn(FramePacer& pacer, double& now, double seconds, Motion motion,
            double drawCost = 0.001) {
    double end = now + seconds;
    int drawn = 0;
    while (now < end - 1e-9) {
        double next = pacer.frameStarted(now);
        if (pacer.shouldDraw(motion, false, now)) {
            ++drawn;
            pacer.frameDrawn(drawCost);
        }
        now = next;
    }
    return drawn;
}

TEST(FramePacer, FramesFollowTheDisplayOrTheCap) {
    struct Case {
        double displayHz;
        double expectedHz;
    };
    for (Case c : {Case{0, 60}, Case{144, 144}, Case{30, 30}, Case{-1, 60}}) {
        FramePacer pacer({c.displayHz, 60, 20, 0.15});
        EXPECT_NEAR(pacer.period(), 1 / c.expectedHz, 1e-9) << c.displayHz;
        double now = 0;
        EXPECT_NEAR(drawnIn(pacer, now, 1.0, Motion::Active), c.expectedHz, 1) << c.displayHz;
    }
}

TEST(FramePacer, HowMuchIsDrawnFollowsWhatMoves) {
    struct Case {
        Motion motion;
        double drawCost; // seconds of processor time a drawn frame takes
        int expectedPerSecond;
    };
    for (Case c : {
             Case{Motion::Active, 0.001, 60},
             Case{Motion::Active, 0.050, 60}, // what the player watches is never thinned
             Case{Motion::None, 0.001, 0}, Case{Motion::Ambient, 0.001, 20},
             Case{Motion::Ambient, 0.050, 3}, // 0.15 of a core at 50 ms a frame
         }) {
        FramePacer pacer({0, 60, 20, 0.15});
        double now = 0;
        drawnIn(pacer, now, 1.0, Motion::Active, c.drawCost); // learns what a frame costs
        EXPECT_NEAR(drawnIn(pacer, now, 10.0, c.motion, c.drawCost) / 10.0, c.expectedPerSecond,
                    0.5)
            << static_cast<int>(c.motion) << " at " << c.drawCost;
    }
}

TEST(FramePacer, AForcedFrameIsDrawnWhenNothingMoves) {
    FramePacer pacer({0, 60, 20, 0.15});
    pacer.frameStarted(0);
    EXPECT_FALSE(pacer.shouldDraw(Motion::None, false, 0));
    EXPECT_TRUE(pacer.shouldDraw(Motion::None, true, 0));
}

TEST(FramePacer, AStallIsNotCaughtUpWithFramesBackToBack) {
    FramePacer pacer({0, 60, 20, 0.15});
    pacer.frameStarted(0);
    // The machine slept for two seconds: the next frame is a period after waking, not at once.
    double next = pacer.frameStarted(2.0);
    EXPECT_NEAR(next, 2.0 + pacer.period(), 1e-9);
    // A frame a little late keeps the pace it had.
    double following = pacer.frameStarted(next + 0.002);
    EXPECT_NEAR(following, next + pacer.period(), 1e-9);
}

} // namespace
