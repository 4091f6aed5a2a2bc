// Turning display time into fixed world steps.
#include "engine/scene/LogicTick.h"

#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Display times are sums of floats; a frame that is a whole number of steps but for rounding
// still runs that number.
constexpr double ROUNDING = 1e-6;
// A display paced to its refresh measures each frame a little long or short. A frame within
// this much of a whole number of steps counts as that number, so a 60 Hz screen runs one step
// every frame instead of now none, now two.
constexpr double JITTER = 0.05;
} // namespace

LogicTick::LogicTick(World& world, float stepSeconds) : world_(world), stepSeconds_(stepSeconds) {}

void LogicTick::beginDisplayFrame() {
    if (!inputSeen_) return;
    world_.input().beginFrame();
    inputSeen_ = false;
}

int LogicTick::advance(double seconds, const std::function<void(World&)>& beforeStep) {
    double steps = std::max(seconds, 0.0) / stepSeconds_;
    if (double whole = std::round(steps); whole >= 1 && std::abs(steps - whole) < JITTER)
        steps = whole;
    owed_ += steps;
    int due = std::max(static_cast<int>(std::floor(owed_ + ROUNDING)), 0);
    if (due > MAX_STEPS_PER_FRAME) {
        due = MAX_STEPS_PER_FRAME;
        owed_ = due;
    }
    owed_ -= due;
    if (std::abs(owed_) < ROUNDING) owed_ = 0;
    // Input waiting for its step is answered at once, a step early, and the display time that
    // follows pays the step back: a key at rest moves the die without waiting for the next step
    // to come due, and the game still runs its 60 steps a second (one step ahead at most).
    if (due == 0 && !inputSeen_ && owed_ >= 0 && world_.input().changedThisFrame()) {
        due = 1;
        owed_ -= 1;
    }
    for (int i = 0; i < due; ++i) {
        // Each step sees the frame's key and button edges once: the first takes them.
        if (i > 0) world_.input().beginFrame();
        if (beforeStep) beforeStep(world_);
        world_.step(stepSeconds_);
        inputSeen_ = true;
        if (world_.quitRequested()) return i + 1;
    }
    return due;
}

} // namespace engine
