// Scroller: the camera of the scrolling level-select view. The player steps it sideways, one
// world (8 units) at a time, with A and D (or the view's arrow buttons, or the arrow keys'
// highlight as it crosses a world's edge), or drags it with a finger; let go, it settles on the nearest world. Where it
// settles is kept in the preference "StartingPosition" for the next visit.
#pragma once

#include "engine/math/Vec3.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>

namespace engine {
class PrefsStore;
}

namespace ui {

class Scroller : public engine::Behaviour {
public:
    static constexpr float STEP = 8;    // one world's width
    static constexpr float RAISED = 25; // the height it rises to while disabled
    static constexpr float EASE = 0.1f; // of the way left, per frame
    float speed = 0.5f;                 // content: drag factor
    float min = 0;                      // content: leftmost camera x
    float max = 32;                     // content: rightmost camera x
    bool isDisabled = false;            // content: ignore input, rise to RAISED
    engine::Vec3 goal{0, 0, 0};
    bool isKeyPressed = false;
    bool didSave = false;

    // The next visit to the view opens on the world that holds `level` (1-based).
    static void startAtWorldOf(engine::PrefsStore& prefs, std::int32_t level);
    // Where a drag that ended at x settles, with the current bounds.
    float settleX(float x) const;
    // One world to the left or right, as the keys do.
    void stepLeft();
    void stepRight();

    void start() override;
    void update() override;
    void declareFields(engine::Fields& f) override;

private:
    void steer(); // the frame's step, key, drag or settling
};

} // namespace ui
