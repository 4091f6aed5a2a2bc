// The daily generator's random source: whole numbers only, the same sequence on every build
// (the standard library's distributions differ between libraries).
#pragma once

#include <cstdint>

namespace pebblix {

class DailyRandom {
public:
    explicit DailyRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    // 0 to n - 1; n above 0.
    int below(int n);

private:
    std::uint64_t state_;
};

} // namespace pebblix
