// LogicTick: display frames of any length in, world steps of one fixed length out.
//
// The world steps 60 times a second whatever the display does, so the motions the game counts
// in steps (slides, fades, the intro's turn-back and drop) keep the pace they were made for and
// a run plays the same on a 30 Hz screen as on a 240 Hz one. A display frame runs the steps that
// have come due since the last one; on a display faster than the steps some frames run none and
// show the latest step again. Input is seen once, by exactly one step: a step that has not come
// due yet runs early for it, and the time that follows pays it back.
#pragma once

#include <functional>

namespace engine {

class World;

class LogicTick {
public:
    static constexpr int STEPS_PER_SECOND = 60;
    static constexpr float STEP_SECONDS = 1.0f / STEPS_PER_SECOND;
    // A stall longer than a third of a second (the world's longest frame) is not caught up:
    // the game goes on from where it stood instead of racing through the missed steps.
    static constexpr int MAX_STEPS_PER_FRAME = STEPS_PER_SECOND / 3;

    // `stepSeconds` other than the usual is for replaying a session recorded at its own step.
    explicit LogicTick(World& world, float stepSeconds = STEP_SECONDS);

    // Before the platform feeds a display frame's input: the last step's key and button edges
    // are cleared, unless no step has seen them yet.
    void beginDisplayFrame();
    // Steps the world as often as `seconds` more of display time make due, calling
    // `beforeStep` before each (a replay feeds its input there, a recording writes it down).
    // Returns how many steps ran.
    int advance(double seconds, const std::function<void(World&)>& beforeStep = {});

    float stepSeconds() const { return stepSeconds_; }

private:
    World& world_;
    float stepSeconds_;
    double owed_ = 0;       // display time not yet stepped, in steps; below 0 after an early step
    bool inputSeen_ = true; // a step has run since the input was last fed
};

} // namespace engine
