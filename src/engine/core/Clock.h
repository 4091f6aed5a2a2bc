// Clock: game time for one world — the frame's delta time and the time of the latest fixed step.
#pragma once

#include <cstdint>

namespace engine {

struct Clock {
    static constexpr float FIXED_DELTA_TIME = 0.02f;
    // The longest frame the game lets pass at once; a stall beyond it is not caught up.
    static constexpr float MAX_DELTA_TIME = 1.0f / 3.0f;

    float deltaTime = 0;      // seconds of the frame being stepped
    double time = 0;          // seconds since the world began, at the start of this frame
    double fixedTime = 0;     // time of the latest fixed step
    std::uint64_t frame = 0;  // number of the frame being stepped, from 1
    bool inFixedStep = false; // fixed steps report FIXED_DELTA_TIME as their delta time
    float currentDelta() const { return inFixedStep ? FIXED_DELTA_TIME : deltaTime; }
};

} // namespace engine
