// InterfaceFocus: the interface driven by a gamepad — the D-pad or the stick moves a focus from
// control to control by where they are on screen, A presses the focused one, B the back button.
//
// Only controls the player can see and reach take the focus: interactable, on screen, and not
// under a panel that would catch a pointer there. It starts on the button marked `focusFirst`,
// or else the top-left one; it lets go when the pointer moves or presses, and while something in
// play has claimed the pad (InputState::claimPad). Nothing is laid out on a frame without pad
// input.
//
// Escape (a phone's back button too) presses the topmost back button as B does, or where there
// is none, the button marked `menu`.
#pragma once

namespace engine {

class World;

class InterfaceFocus {
public:
    // Once a frame, after the frame's behaviours have run.
    void dispatch(World& world);
    // A control holds the focus, so the pad's A is for it.
    bool active() const { return anyFocused_; }

private:
    void clear(World& world);
    bool anyFocused_ = false;
};

} // namespace engine
