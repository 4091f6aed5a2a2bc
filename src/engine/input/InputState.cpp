// Edge tracking for keys and mouse buttons.
#include "engine/input/InputState.h"

namespace engine {

void InputState::beginFrame() {
    down_.fill(false);
    up_.fill(false);
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    anyDown_ = false;
    changed_ = false;
    // Touches that ended last frame are gone; the rest hold still until the platform says more.
    std::vector<Touch> kept;
    for (auto t : touches_) {
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        kept.push_back(t);
    }
    touches_ = std::move(kept);
}

void InputState::pressKey(Key k) {
    if (!held_[index(k)]) down_[index(k)] = changed_ = true;
    held_[index(k)] = true;
    anyDown_ = true;
}

void InputState::releaseKey(Key k) {
    if (held_[index(k)]) up_[index(k)] = changed_ = true;
    held_[index(k)] = false;
}

void InputState::pressMouse(int button) {
    if (!valid(button)) return;
    if (!mouseHeld_[button]) mouseDown_[button] = changed_ = true;
    mouseHeld_[button] = true;
    anyDown_ = true;
}

void InputState::releaseMouse(int button) {
    if (!valid(button)) return;
    if (mouseHeld_[button]) mouseUp_[button] = changed_ = true;
    mouseHeld_[button] = false;
}

void InputState::releaseAll() {
    for (size_t k = 0; k < KEYS; ++k)
        if (held_[k]) releaseKey(static_cast<Key>(k));
    for (int b = 0; b < MOUSE_BUTTONS; ++b) releaseMouse(b);
    touches_.clear();
}

} // namespace engine
