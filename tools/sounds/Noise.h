// Noise: a seeded white-noise source, so every generated sound comes out the same each run.
#pragma once

#include <cstdint>

namespace sounds {

class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    // Uniform in [-1, 1).
    float next();
    // Uniform in [0, 1).
    float unit();

private:
    std::uint32_t state_;
};

} // namespace sounds
