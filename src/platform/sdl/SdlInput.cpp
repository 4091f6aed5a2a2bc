// SDL events to engine input.
#include "platform/sdl/SdlInput.h"

#include <algorithm>
#include <vector>

namespace platform::sdl {

using engine::Key;
using engine::PadButton;
using engine::TouchPhase;

// Translates SDL events into changes to the engine's InputState. handle() sorts events by kind:
// keys and mouse buttons are mapped and passed straight on, fingers go through updateTouch(), and
// pads through handlePad(). Stick motion is only gathered in stick_ until endEvents() passes it
// on, so that must follow the frame's last event. setViewport() must be kept current, as positions
// are scaled by its sizes. Closing the pads also empties pads_, so a second call, such as the
// destructor's, does nothing.
void SdlInput::closePads() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    pads_.clear();
}

PadButton SdlInput::padButtonFor(SDL_GameControllerButton button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
        return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
        return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
        return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
        return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
        return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return PadButton::DpadRight;
    default:
        // Count stands for no button; handlePad() drops such events.
        return PadButton::Count;
    }
}

void SdlInput::handlePad(const SDL_Event& e, engine::InputState& input) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // `which` is a device index here; the pad's instance id names it from now on.
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
            // The map is keyed by instance id because the later removal event carries that id, not
            // the device index.
            SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            // SDL counts opens of the same pad, so a second open is balanced by a close while the
            // map keeps the first.
            if (!pads_.emplace(id, pad).second) SDL_GameControllerClose(pad); // already open
        }
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
            SDL_GameControllerClose(it->second);
            pads_.erase(it);
            // Whatever it held is let go, or a roll would repeat or the stick stay pushed.
            input.releasePad();
            stick_ = {};
            // Drops a tilt gathered earlier in this frame, so endEvents() has nothing left to push
            // for the pad that went away.
            stickMoved_ = false;
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        PadButton b = padButtonFor(static_cast<SDL_GameControllerButton>(e.cbutton.button));
        if (b == PadButton::Count) break;
        if (e.type == SDL_CONTROLLERBUTTONDOWN)
            input.pressPad(b);
        else
            input.releasePad(b);
        break;
    }
    case SDL_CONTROLLERAXISMOTION: {
        // SDL's axes run from -32768 to 32767 with down positive; ours from -1 to 1, up positive.
        float value = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
        // Each event carries one axis, so the other keeps its last value in stick_. The clamp
        // above matters at -32768, which would come out slightly below -1. Triggers and the right
        // stick are ignored.
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
            stick_.x = value;
        else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
            stick_.y = -value;
        else
            break;
        stickMoved_ = true;
        break;
    }
    default:
        break;
    }
}

Key SdlInput::keyFor(SDL_Scancode s) {
    // SDL numbers the letters in a row, so the offset from A carries over: C is 2 past A in both.
    // This holds only while Key lists its letters in the same unbroken order; the digit and F-key
    // ranges below rely on the same thing.
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (s - SDL_SCANCODE_A));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (s - SDL_SCANCODE_F1));
    switch (s) {
    // SDL places 0 after 9, outside the 1 to 9 range above, so it needs its own case.
    case SDL_SCANCODE_0:
        return Key::Num0;
    case SDL_SCANCODE_UP:
        return Key::Up;
    case SDL_SCANCODE_DOWN:
        return Key::Down;
    case SDL_SCANCODE_LEFT:
        return Key::Left;
    case SDL_SCANCODE_RIGHT:
        return Key::Right;
    case SDL_SCANCODE_TAB:
        return Key::Tab;
    case SDL_SCANCODE_SPACE:
        return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return Key::Enter;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
        return Key::Escape; // a phone's back button
    case SDL_SCANCODE_BACKSPACE:
        return Key::Backspace;
    case SDL_SCANCODE_LSHIFT:
        return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
        return Key::RightShift;
    case SDL_SCANCODE_LALT:
        return Key::LeftAlt;
    case SDL_SCANCODE_RALT:
        return Key::RightAlt;
    case SDL_SCANCODE_LCTRL:
        return Key::LeftControl;
    case SDL_SCANCODE_RCTRL:
        return Key::RightControl;
    default:
        return Key::Unknown;
    }
}

void SdlInput::setViewport(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    // At least 1 each, so fromWindow() never divides by zero when a window reports no size.
    windowWidth_ = std::max(windowWidth, 1);
    windowHeight_ = std::max(windowHeight, 1);
    pixelWidth_ = std::max(pixelWidth, 1);
    pixelHeight_ = std::max(pixelHeight, 1);
}

// Scales points to pixels and turns y over. With an 800x600 window on 1600x1200 pixels, (100, 50)
// becomes (200, 1100).
engine::Vec2 SdlInput::fromWindow(float x, float y) const {
    float sx = static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
    float sy = static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
    return {x * sx, static_cast<float>(pixelHeight_) - y * sy};
}

// SDL gives finger positions as fractions of the window from its top-left, so the window's size in
// points plays no part. On 1600x1200 pixels, (0.25, 0.25) becomes (400, 900).
engine::Vec2 SdlInput::fromTouch(float x, float y) const {
    return {x * static_cast<float>(pixelWidth_), (1 - y) * static_cast<float>(pixelHeight_)};
}

void SdlInput::updateTouch(const SDL_TouchFingerEvent& finger, engine::InputState& input,
                           TouchPhase phase) {
    // Edits a copy of the whole list and hands it back at the end, so the other fingers' entries
    // pass through unchanged.
    std::vector<engine::Touch> touches = input.touches();
    auto id = static_cast<int>(finger.fingerId);
    auto it = std::find_if(touches.begin(), touches.end(),
                           [id](const engine::Touch& t) { return t.fingerId == id; });
    engine::Vec2 position = fromTouch(finger.x, finger.y);
    if (it == touches.end()) {
        // A finger first heard of now has just begun, whatever event told of it.
        TouchPhase first = phase == TouchPhase::Ended ? TouchPhase::Ended : TouchPhase::Began;
        touches.push_back({id, position, {}, first});
    } else {
        // Adds up rather than replaces, as several motions can arrive in one frame: moves of 5 and
        // 3 pixels give 8. It must come before position is overwritten, since it needs the old
        // one.
        it->deltaPosition += position - it->position;
        it->position = position;
        // A touch that began this frame reports Began until the next frame.
        if (phase != TouchPhase::Moved || it->phase != TouchPhase::Began) it->phase = phase;
    }
    input.setTouches(std::move(touches));
}

// Sends at most one tilt per call, however many axis events came in, and none if the stick did not
// move.
void SdlInput::endEvents(engine::InputState& input) {
    if (stickMoved_) input.setLeftStick(stick_);
    stickMoved_ = false;
}

bool SdlInput::handle(const SDL_Event& e, engine::InputState& input) {
    switch (e.type) {
    case SDL_KEYDOWN:
        // Repeats from a held key are swallowed but still count as input events, so the result is
        // true either way.
        if (!e.key.repeat) input.pressKey(keyFor(e.key.keysym.scancode));
        return true;
    case SDL_KEYUP:
        input.releaseKey(keyFor(e.key.keysym.scancode));
        return true;
    case SDL_MOUSEMOTION:
        // SdlWindow::startVideo() already asks SDL not to make these copies; this check covers any
        // that still come.
        if (e.motion.which == SDL_TOUCH_MOUSEID) return true; // fingers speak for themselves
        input.setPointer(
            fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) return true;
        // The pointer moves before the button changes, so the click lands where the event happened
        // and not at the last motion.
        input.setPointer(
            fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        // SDL numbers the middle button before the right one, while the engine's order is left,
        // right, middle, so each is matched by name.
        int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                     : e.button.button == SDL_BUTTON_RIGHT  ? 1
                     : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                            : -1;
        if (e.type == SDL_MOUSEBUTTONDOWN)
            input.pressMouse(button);
        else
            input.releaseMouse(button);
        return true;
    }
    case SDL_FINGERDOWN:
        updateTouch(e.tfinger, input, TouchPhase::Began);
        // Only the first finger down becomes the mouse; later ones are plain touches while it
        // stays down.
        if (!primaryFinger_) {
            primaryFinger_ = e.tfinger.fingerId;
            input.setPointer(fromTouch(e.tfinger.x, e.tfinger.y));
            input.pressMouse(0);
        }
        return true;
    case SDL_FINGERMOTION:
        updateTouch(e.tfinger, input, TouchPhase::Moved);
        // An empty primaryFinger_ never equals an id, so this is false when no finger is acting as
        // the mouse.
        if (primaryFinger_ == e.tfinger.fingerId)
            input.setPointer(fromTouch(e.tfinger.x, e.tfinger.y));
        return true;
    case SDL_FINGERUP:
        updateTouch(e.tfinger, input, TouchPhase::Ended);
        if (primaryFinger_ == e.tfinger.fingerId) {
            input.setPointer(fromTouch(e.tfinger.x, e.tfinger.y));
            input.releaseMouse(0);
            // Fingers still down do not take over the mouse role. The next finger to go down does.
            primaryFinger_.reset();
        }
        return true;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
        handlePad(e, input);
        return true;
    default:
        return false;
    }
}

} // namespace platform::sdl
