// FramePacer: when the next frame starts and whether it is drawn, from what the world says moved.
//
// The world steps at a steady rate whatever is on screen, so game time, fades counted in frames
// and the music keep their pace; only drawing, the costly part, follows the motion. While
// something Active moves every frame is drawn; while only Ambient scenery moves, frames are
// drawn at the ambient rate; while nothing moves nothing is drawn. Frames follow the display
// when the swap waits for it, and are held to the cap otherwise.
//
// Scenery that loops for its own sake must not keep a machine busy that has nothing to do: the
// drawing it causes is held to a share of one core, from what drawn frames have cost so far.
// Where a frame costs a millisecond (a graphics chip) scenery moves at the ambient rate; where
// it costs tens (software rendering) it moves at a few frames a second.
//
// Times are seconds on any steady clock, so the pacing can be checked without sleeping.
#pragma once

#include "engine/scene/Motion.h"

namespace platform::sdl {

class FramePacer {
public:
    struct Rates {
        double displayHz = 0;       // the display's refresh when the swap waits for it, else 0
        double capHz = 60;          // frames per second at most when nothing else holds them back
        double ambientHz = 20;      // drawn frames per second at most while only scenery moves
        double ambientShare = 0.15; // of one core, at most, for drawing while only scenery moves
    };

    explicit FramePacer(Rates rates);

    // Whether the frame stepped at `now` is drawn; `forced` for a new window size, an exposed
    // window or a picture asked for.
    bool shouldDraw(engine::Motion motion, bool forced, double now);
    // Records the start of a frame at `now` and gives the time the next one may start.
    double frameStarted(double now);
    // Records what a drawn frame cost in processor time (all threads, the swap included).
    void frameDrawn(double cpuSeconds);
    // Seconds between drawn frames while only scenery moves.
    double ambientPeriod() const;
    // Seconds between frames.
    double period() const { return period_; }

private:
    double period_;
    double ambientPeriod_;
    double ambientShare_;
    double drawCost_ = 0; // a running average of frameDrawn's costs
    double nextFrame_ = 0;
    double lastDrawn_ = -1e300;
    bool started_ = false;
};

} // namespace platform::sdl
