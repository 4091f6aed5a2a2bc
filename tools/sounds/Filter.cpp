// The classic two-integrator loop; the cutoff is clamped so that it stays stable.
#include "Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sounds {

void Filter::setCutoff(float hz) {
    hz = std::clamp(hz, 10.0f, rate_ / 6);
    f_ = 2 * std::sin(std::numbers::pi_v<float> * hz / rate_);
}

void Filter::process(float in) {
    low_ += f_ * band_;
    high_ = in - low_ - damping_ * band_;
    band_ += f_ * high_;
}

} // namespace sounds
