// SdlInput: turns SDL's keyboard, mouse and finger events into the engine's InputState.
//
// Keys go by physical position (scancode). Positions become pixels with the origin at the
// bottom-left; on high-DPI screens window points are scaled to drawable pixels. The first
// finger down also works as mouse button 0, so pointer code serves phones too. Gamepads go
// through SDL's game controller layer, which gives every known pad the same button places;
// pads plugged in or out while the game runs are opened and closed as they come and go.
#pragma once

#include "engine/input/InputState.h"

#include <SDL.h>

#include <map>
#include <optional>

namespace platform::sdl {

class SdlInput {
public:
    SdlInput() = default;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;
    ~SdlInput() { closePads(); }
    // Lets go of every open pad, before SDL's game controller layer stops.
    void closePads();

    static engine::Key keyFor(SDL_Scancode scancode);
    // The pad button at a game controller button's place; Count for one the game has no use for.
    static engine::PadButton padButtonFor(SDL_GameControllerButton button);

    // The window's size in points and its drawable size in pixels.
    void setViewport(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    // Feeds one event; returns whether it was an input event.
    bool handle(const SDL_Event& event, engine::InputState& input);
    // After the frame's events: the stick's tilt as it now is. Only where it ends up in a frame
    // counts, so a recorded session pushes it exactly as often when played back.
    void endEvents(engine::InputState& input);

private:
    engine::Vec2 fromWindow(float x, float y) const;
    engine::Vec2 fromTouch(float x, float y) const;
    void updateTouch(const SDL_TouchFingerEvent& finger, engine::InputState& input,
                     engine::TouchPhase phase);
    int windowWidth_ = 1, windowHeight_ = 1, pixelWidth_ = 1, pixelHeight_ = 1;
    void handlePad(const SDL_Event& event, engine::InputState& input);
    std::optional<SDL_FingerID> primaryFinger_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_; // open pads by instance id
    engine::Vec2 stick_;
    bool stickMoved_ = false;
};

} // namespace platform::sdl
