// InputState: what the player did this frame — keys, mouse buttons, pointer and touches.
//
// Keys are physical positions (W sits where W is on a US keyboard, whatever the layout).
// Screen positions are pixels with the origin at the bottom-left corner.
#pragma once

#include "engine/math/Vec2.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

enum class Key : std::uint8_t {
    Unknown,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Up,
    Down,
    Left,
    Right,
    Tab,
    Space,
    Enter,
    Escape,
    Backspace,
    LeftShift,
    RightShift,
    LeftAlt,
    RightAlt,
    LeftControl,
    RightControl,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition; // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

class InputState {
public:
    static constexpr int MOUSE_BUTTONS = 3; // left, right, middle

    bool key(Key k) const { return held_[index(k)]; }
    bool keyDown(Key k) const { return down_[index(k)]; }
    bool keyUp(Key k) const { return up_[index(k)]; }
    // Any key or mouse button went down this frame (touch presses count as the left button).
    bool anyKeyDown() const { return anyDown_; }

    bool mouseButton(int b) const { return valid(b) && mouseHeld_[b]; }
    bool mouseButtonDown(int b) const { return valid(b) && mouseDown_[b]; }
    bool mouseButtonUp(int b) const { return valid(b) && mouseUp_[b]; }
    Vec2 pointerPosition() const { return pointer_; }

    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }

    // Something happened this frame: a key or button went down or up, the pointer moved, or
    // a finger is on the screen. A frame without any of it may be left undrawn.
    bool changedThisFrame() const { return changed_ || !touches_.empty(); }

    // Whether the pointer is over an interface element; the interface layer answers it.
    bool pointerOverInterface() const { return pointerOverInterface_; }
    void setPointerOverInterface(bool over) { pointerOverInterface_ = over; }

    // Feeding, by the platform or a script. beginFrame clears the edges of the last frame.
    void beginFrame();
    void pressKey(Key k);
    void releaseKey(Key k);
    void pressMouse(int button);
    void releaseMouse(int button);
    void setPointer(Vec2 position) {
        if (position.x != pointer_.x || position.y != pointer_.y) changed_ = true;
        pointer_ = position;
    }
    void setTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
    // Drops everything held, e.g. when the window loses focus.
    void releaseAll();

private:
    static size_t index(Key k) { return static_cast<size_t>(k); }
    static bool valid(int b) { return b >= 0 && b < MOUSE_BUTTONS; }
    static constexpr size_t KEYS = static_cast<size_t>(Key::Count);
    std::array<bool, KEYS> held_{}, down_{}, up_{};
    std::array<bool, MOUSE_BUTTONS> mouseHeld_{}, mouseDown_{}, mouseUp_{};
    bool anyDown_ = false;
    bool changed_ = false;
    bool pointerOverInterface_ = false;
    Vec2 pointer_;
    std::vector<Touch> touches_;
};

} // namespace engine
