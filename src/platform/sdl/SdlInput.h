// SdlInput: turns SDL's keyboard, mouse and finger events into the engine's InputState.
//
// Keys go by physical position (scancode). Positions become pixels with the origin at the
// bottom-left; on high-DPI screens window points are scaled to drawable pixels. The first
// finger down also works as mouse button 0, so pointer code serves phones too.
#pragma once

#include "engine/input/InputState.h"

#include <SDL.h>

#include <optional>

namespace platform::sdl {

class SdlInput {
public:
    static engine::Key keyFor(SDL_Scancode scancode);

    // The window's size in points and its drawable size in pixels.
    void setViewport(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    // Feeds one event; returns whether it was an input event.
    bool handle(const SDL_Event& event, engine::InputState& input);

private:
    engine::Vec2 fromWindow(float x, float y) const;
    engine::Vec2 fromTouch(float x, float y) const;
    void updateTouch(const SDL_TouchFingerEvent& finger, engine::InputState& input,
                     engine::TouchPhase phase);
    int windowWidth_ = 1, windowHeight_ = 1, pixelWidth_ = 1, pixelHeight_ = 1;
    std::optional<SDL_FingerID> primaryFinger_;
};

} // namespace platform::sdl
