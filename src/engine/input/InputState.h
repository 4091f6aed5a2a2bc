// InputState: what the player did this frame — keys, mouse buttons, pointer, touches and a
// gamepad.
//
// Keys are physical positions (W sits where W is on a US keyboard, whatever the layout).
// Screen positions are pixels with the origin at the bottom-left corner. Gamepad buttons go by
// their place on a standard pad (A is the bottom face button), whichever pads are plugged in.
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

enum class PadButton : std::uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

enum class PadDirection : std::uint8_t { None, Up, Down, Left, Right };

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
    // Enter or Space went down this frame: the keyboard's "yes". Alt+Enter is not one: it is
    // the window's (fullscreen).
    bool confirmKeyDown() const {
        return (keyDown(Key::Enter) && !key(Key::LeftAlt) && !key(Key::RightAlt)) ||
               keyDown(Key::Space);
    }
    // Any key, mouse button or gamepad button went down this frame (touch presses count as
    // the left button).
    bool anyKeyDown() const { return anyDown_; }

    bool mouseButton(int b) const { return valid(b) && mouseHeld_[b]; }
    bool mouseButtonDown(int b) const { return valid(b) && mouseDown_[b]; }
    bool mouseButtonUp(int b) const { return valid(b) && mouseUp_[b]; }
    Vec2 pointerPosition() const { return pointer_; }
    bool pointerMoved() const { return pointerMoved_; }

    bool padButton(PadButton b) const { return padHeld_[index(b)]; }
    bool padButtonDown(PadButton b) const { return padDown_[index(b)]; }
    bool padButtonUp(PadButton b) const { return padUp_[index(b)]; }
    // The left stick, each axis from -1 to 1, up and right positive.
    Vec2 leftStick() const { return stick_; }
    // The way the left stick was pushed out of its dead zone this frame, along its main axis:
    // once per push, however long it is held, until it comes back near the middle.
    PadDirection stickPushed() const { return stickPush_; }
    // A D-pad press or a stick push towards `d` this frame.
    bool padDirectionDown(PadDirection d) const;

    // Something in play (the board) takes the pad's directions and buttons this frame, so the
    // interface's focus leaves them alone. Cleared with the frame.
    void claimPad() { padClaimed_ = true; }
    bool padClaimed() const { return padClaimed_; }
    // The same for the keyboard's arrows, Enter and Space.
    void claimKeys() { keysClaimed_ = true; }
    bool keysClaimed() const { return keysClaimed_; }

    // Past this much tilt the stick counts as pushed; back under the lower mark it is free
    // to push again, so a stick wobbling at the edge gives one push, not many.
    static constexpr float STICK_PUSH = 0.6f;
    static constexpr float STICK_RELEASE = 0.3f;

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
        if (position.x != pointer_.x || position.y != pointer_.y) changed_ = pointerMoved_ = true;
        pointer_ = position;
    }
    void setTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
    void pressPad(PadButton b);
    void releasePad(PadButton b);
    void setLeftStick(Vec2 tilt);
    // Lets go of every gamepad button and centres the stick, e.g. when a pad is unplugged.
    void releasePad();
    // Drops everything held, e.g. when the window loses focus.
    void releaseAll();

private:
    static size_t index(Key k) { return static_cast<size_t>(k); }
    static size_t index(PadButton b) { return static_cast<size_t>(b); }
    static bool valid(int b) { return b >= 0 && b < MOUSE_BUTTONS; }
    static constexpr size_t KEYS = static_cast<size_t>(Key::Count);
    std::array<bool, KEYS> held_{}, down_{}, up_{};
    std::array<bool, MOUSE_BUTTONS> mouseHeld_{}, mouseDown_{}, mouseUp_{};
    static constexpr size_t PAD_BUTTONS = static_cast<size_t>(PadButton::Count);
    std::array<bool, PAD_BUTTONS> padHeld_{}, padDown_{}, padUp_{};
    Vec2 stick_;
    bool padClaimed_ = false;
    bool keysClaimed_ = false;
    bool pointerMoved_ = false;
    bool stickOut_ = false; // pushed, and not yet back near the middle
    PadDirection stickPush_ = PadDirection::None;
    bool anyDown_ = false;
    bool changed_ = false;
    bool pointerOverInterface_ = false;
    Vec2 pointer_;
    std::vector<Touch> touches_;
};

} // namespace engine
