// Random: the world's seeded random source; the same seed plays the same game.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x9e3779b97f4a7c15ull) { setSeed(seed); }
    void setSeed(std::uint64_t seed);

    // Uniform float in the closed range [min, max].
    float range(float min, float max);
    // Uniform int in the half-open range [min, max); min when the range is empty.
    int range(int min, int max);
    // Uniform float in [0, 1].
    float value();

private:
    std::uint64_t next();
    std::uint64_t state_[2];
};

} // namespace engine
