// Scalar helpers for the board grid: rounding halves to even, move-towards, clamping.
#pragma once

#include <cmath>

namespace engine {

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
inline float roundHalfEven(float value) { return std::nearbyint(value); }

// Moves `current` towards `target` by at most `maxDelta`, landing on it exactly.
inline float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

} // namespace engine
