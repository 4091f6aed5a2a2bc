// SplitMix64: a counter stirred by multiplies and shifts, good enough for boards.
#include "daily/DailyRandom.h"

namespace pebblix {

std::uint64_t DailyRandom::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int DailyRandom::below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

} // namespace pebblix
