// Edge tracking for keys, mouse and gamepad buttons, and the stick's pushes.
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Turns raw press, release and tilt calls into held states that persist and edges that last one
// frame. This reset must run before the frame's events are fed in, or it would erase them. An edge
// is recorded only when the held state really changes, so a repeated press gives no second one,
// while a press and release within one frame leave both edges set and nothing held.
void InputState::beginFrame() {
    down_.fill(false);
    up_.fill(false);
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    padDown_.fill(false);
    padUp_.fill(false);
    stickPush_ = PadDirection::None;
    padClaimed_ = keysClaimed_ = pointerMoved_ = false;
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

void InputState::pressPad(PadButton b) {
    if (!padHeld_[index(b)]) padDown_[index(b)] = changed_ = true;
    padHeld_[index(b)] = true;
    anyDown_ = true;
}

void InputState::releasePad(PadButton b) {
    if (padHeld_[index(b)]) padUp_[index(b)] = changed_ = true;
    padHeld_[index(b)] = false;
}

void InputState::setLeftStick(Vec2 tilt) {
    if (tilt.x != stick_.x || tilt.y != stick_.y) changed_ = true;
    stick_ = tilt;
    float along = std::max(std::abs(tilt.x), std::abs(tilt.y));
    if (stickOut_) {
        if (along < STICK_RELEASE) stickOut_ = false;
        return;
    }
    if (along <= STICK_PUSH) return;
    stickOut_ = true;
    if (std::abs(tilt.x) >= std::abs(tilt.y))
        stickPush_ = tilt.x > 0 ? PadDirection::Right : PadDirection::Left;
    else
        stickPush_ = tilt.y > 0 ? PadDirection::Up : PadDirection::Down;
}

bool InputState::padDirectionDown(PadDirection d) const {
    // With no push this frame stickPush_ is None, so without the first test a query for None would
    // be true.
    if (d != PadDirection::None && stickPush_ == d) return true;
    switch (d) {
    case PadDirection::Up:
        return padButtonDown(PadButton::DpadUp);
    case PadDirection::Down:
        return padButtonDown(PadButton::DpadDown);
    case PadDirection::Left:
        return padButtonDown(PadButton::DpadLeft);
    case PadDirection::Right:
        return padButtonDown(PadButton::DpadRight);
    case PadDirection::None:
        break;
    }
    return false;
}

// Going through the single-button release gives each held button its up edge. Centring also rearms
// the stick, but a push already recorded this frame stays readable.
void InputState::releasePad() {
    for (size_t b = 0; b < PAD_BUTTONS; ++b) releasePad(static_cast<PadButton>(b));
    setLeftStick({});
}

// Held keys and buttons report up edges this frame, whereas touches vanish without an Ended phase.
void InputState::releaseAll() {
    for (size_t k = 0; k < KEYS; ++k)
        if (held_[k]) releaseKey(static_cast<Key>(k));
    for (int b = 0; b < MOUSE_BUTTONS; ++b) releaseMouse(b);
    releasePad();
    touches_.clear();
}

} // namespace engine
