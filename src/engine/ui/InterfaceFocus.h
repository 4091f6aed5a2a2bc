// InterfaceFocus: the interface driven by a gamepad or the keyboard — the D-pad, the stick or
// the arrow keys move a focus from control to control by where they are on screen, A, Enter or
// Space press the focused one, B the back button.
//
// Only controls the player can see and reach take the focus: interactable, on screen, and not
// under a panel that would catch a pointer there. It starts on the button marked `focusFirst`,
// or else the top-left one; it lets go when the pointer moves or presses. Something in play
// takes the pad or the keys for itself with InputState::claimPad and claimKeys. Nothing is laid
// out on a frame without such input. Enter or Space with no focus press the `focusFirst`
// button, where one is in reach.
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
    // No control holds the focus any more (a new scene comes).
    void clear(World& world);

private:
    bool anyFocused_ = false;
};

} // namespace engine
