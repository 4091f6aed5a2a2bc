// Scroller: the camera of the scrolling level-select view. The player steps it sideways, one
// world (8 units) at a time, with A and D (or the view's arrow buttons, or the arrow keys'
// highlight as it crosses a world's edge), or drags it with the mouse or a finger; let go, it
// settles on the nearest world. It never goes past the first or the last world, and every
// step leaves from the world it is heading for, so quick presses move one world each. Where
// it settles is kept in the preference "StartingPosition" for the next visit.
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
    // A drag across the whole screen moves the view this many worlds.
    static constexpr float WORLDS_PER_SCREEN = 1;
    // How far (of the screen's width) a press travels before it is a drag and not a click.
    static constexpr float DRAG_START = 0.02f;
    float min = 0;           // content: leftmost camera x
    float max = 32;          // content: rightmost camera x
    bool isDisabled = false; // content: ignore input, rise to RAISED
    engine::Vec3 goal{0, 0, 0};
    bool isKeyPressed = false;
    bool didSave = false;

    // The next visit to the view opens on the world that holds `level` (1-based).
    static void startAtWorldOf(engine::PrefsStore& prefs, std::int32_t level);
    // Where a drag that ended at x settles, with the current bounds: the nearest world.
    float settleX(float x) const;
    // The press now held (or just let go) has moved the view: it is no click on a pad.
    bool isDragging() const { return dragged_; }
    // One world to the left or right, as the keys do.
    void stepLeft();
    void stepRight();

    void start() override;
    void update() override;
    void declareFields(engine::Fields& f) override;

private:
    void steer(); // the frame's step, key, drag or settling
    // The frame's drag: true while the pointer holds the view.
    bool drag();
    void stepBy(float worlds);
    bool pressed_ = false; // a press began on the view, not on a button over it
    bool dragged_ = false;
    float pressX_ = 0, pressCameraX_ = 0;
};

} // namespace ui
