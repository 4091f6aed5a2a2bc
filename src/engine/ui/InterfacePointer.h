// Pointer dispatch for the interface's controls: buttons, sliders and toggles.
#pragma once

namespace engine {

class World;

// Runs once per frame, after the frame's input is in. With the left button (or a touch):
// a press over an interactable control takes hold of it; a release over the button or toggle
// that was pressed clicks it; a slider that was pressed follows the pointer while it is held.
// The control under the pointer is the one on the topmost element that catches the pointer (an
// enabled raycast-target image, or a control), or on its nearest ancestor; a panel above a
// button therefore keeps presses off it. Buttons get their hover and press tint here.
void dispatchInterfacePointer(World& world);

} // namespace engine
