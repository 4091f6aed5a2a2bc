// Pointer dispatch over the laid-out interface.
#include "engine/ui/InterfacePointer.h"

#include "engine/scene/World.h"
#include "engine/ui/InterfaceControls.h"
#include "engine/ui/InterfaceLayout.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiToggle.h"

#include <vector>

namespace engine {

// Turns one frame of mouse state into hovers, presses, drags and clicks. One walk of the layout
// gathers the controls and finds what lies under the pointer; a loop then updates every control's
// state and notes which to act on, and the handlers run last. Press and drag flags live in the
// controls themselves, which is how a hold carries over from frame to frame.
void dispatchInterfacePointer(World& world) {
    const InputState& input = world.input();
    const Vec2 pointer = input.pointerPosition();
    const bool down = input.mouseButtonDown(0), held = input.mouseButton(0),
               up = input.mouseButtonUp(0);

    struct Laid {
        SceneObject* object;
        ScreenRect pixels;
    };
    std::vector<Laid> controls;
    SceneObject* top = nullptr;
    forEachInterfaceElement(world, world.screenSize(),
                            [&](SceneObject& o, const ScreenRect& pixels) {
                                if (isInterfaceControl(o)) controls.push_back({&o, pixels});
                                // Later visits draw on top, so the last hit to overwrite this is
                                // the topmost.
                                if (catchesPointer(o) && pixels.contains(pointer)) top = &o;
                            });
    SceneObject* under = controlOf(top);
    // A disabled control still covers what is beneath it: the search doesn't go on below.
    if (under && !isInteractable(*under)) under = nullptr;

    // State first, handlers after: a click may change the very tree being walked.
    UiButton* clickedButton = nullptr;
    UiToggle* clickedToggle = nullptr;
    UiSlider* dragged = nullptr;
    float draggedValue = 0;
    for (const Laid& c : controls) {
        const bool isUnder = c.object == under;
        if (auto* button = c.object->get<UiButton>()) {
            bool pressed = button->isPressed();
            // The press frame rewrites the flag on every button, which drops a stale press
            // elsewhere.
            if (down) pressed = isUnder;
            // Tested before the flag is cleared below. A press and release within one frame still
            // click, as the line above has just set the flag.
            if (up && pressed && isUnder) clickedButton = button;
            if (up || !held) pressed = false;
            button->setPointerState(isUnder, pressed && held && !up);
        }
        if (auto* toggle = c.object->get<UiToggle>()) {
            bool pressed = toggle->isPressed();
            if (down) pressed = isUnder;
            if (up && pressed && isUnder) clickedToggle = toggle;
            toggle->setPressed(pressed && held && !up);
            toggle->updateVisuals();
        }
        if (auto* slider = c.object->get<UiSlider>()) {
            if (down) slider->setDragging(isUnder);
            // The release frame counts too, so the slider ends where the pointer let go. The
            // pointer need not be over the slider any more.
            if (slider->isDragging() && slider->interactable && (held || up)) {
                dragged = slider;
                draggedValue = UiSlider::valueAt(c.pixels, pointer.x);
            }
            if (up || !held) slider->setDragging(false);
        }
    }
    if (dragged) dragged->setValue(draggedValue);
    if (clickedToggle) clickedToggle->click();
    if (clickedButton) clickedButton->click();
}

} // namespace engine
