// A xorshift generator: tiny, fast and the same on every machine.
#include "Noise.h"

namespace sounds {

float Noise::unit() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / 16777216.0f;
}

float Noise::next() { return unit() * 2 - 1; }

} // namespace sounds
