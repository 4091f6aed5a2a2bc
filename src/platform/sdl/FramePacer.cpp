// Frame timing and the choice to draw.
#include "platform/sdl/FramePacer.h"

#include <algorithm>

namespace platform::sdl {

FramePacer::FramePacer(Rates rates) {
    // A display faster than the cap is followed when its swap waits; a rate of 0 or below
    // (unknown, or a driver's nonsense) falls back to the cap.
    double hz = rates.displayHz > 0 ? rates.displayHz : rates.capHz;
    if (!(hz > 0)) hz = 60;
    period_ = 1.0 / hz;
    ambientPeriod_ = rates.ambientHz > 0 ? std::max(1.0 / rates.ambientHz, period_) : period_;
    ambientShare_ = rates.ambientShare > 0 ? std::min(rates.ambientShare, 1.0) : 1.0;
}

void FramePacer::frameDrawn(double cpuSeconds) {
    if (!(cpuSeconds >= 0)) return; // a clock that went backwards says nothing
    // Quick to learn at first, then steady against a single slow frame.
    drawCost_ = drawCost_ == 0 ? cpuSeconds : drawCost_ * 0.9 + cpuSeconds * 0.1;
}

double FramePacer::ambientPeriod() const {
    return std::max(ambientPeriod_, drawCost_ / ambientShare_);
}

bool FramePacer::shouldDraw(engine::Motion motion, bool forced, double now) {
    bool draw = forced || motion == engine::Motion::Active;
    // Half a frame of slack, so a frame that starts a little early still draws on time.
    if (motion == engine::Motion::Ambient && now - lastDrawn_ >= ambientPeriod() - period_ / 2)
        draw = true;
    if (draw) lastDrawn_ = now;
    return draw;
}

double FramePacer::frameStarted(double now) {
    // After a stall (a slow frame, the machine asleep) the pace starts again from now rather
    // than running frames back to back to catch up.
    if (!started_ || now > nextFrame_ + period_) nextFrame_ = now;
    started_ = true;
    nextFrame_ += period_;
    return nextFrame_;
}

} // namespace platform::sdl
