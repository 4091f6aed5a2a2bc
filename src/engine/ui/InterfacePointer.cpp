// Pointer dispatch over the laid-out interface.
#include "engine/ui/InterfacePointer.h"

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InterfaceLayout.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiToggle.h"

#include <vector>

namespace engine {
namespace {

bool isControl(const SceneObject& o) {
    return o.get<UiButton>() || o.get<UiSlider>() || o.get<UiToggle>();
}

bool catchesPointer(const SceneObject& o) {
    auto* image = o.get<UiImage>();
    return (image && image->enabled && image->raycastTarget) || isControl(o);
}

// The control that a hit on `element` reaches: its own, or its nearest ancestor's within the
// canvas.
SceneObject* controlOf(SceneObject* element) {
    for (SceneObject* o = element; o; o = o->parent()) {
        if (isControl(*o)) return o;
        if (o->get<Canvas>()) break;
    }
    return nullptr;
}

bool interactable(const SceneObject& o) {
    if (auto* b = o.get<UiButton>()) return b->interactable;
    if (auto* s = o.get<UiSlider>()) return s->interactable;
    if (auto* t = o.get<UiToggle>()) return t->interactable;
    return false;
}

} // namespace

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
                                if (isControl(o)) controls.push_back({&o, pixels});
                                if (catchesPointer(o) && pixels.contains(pointer)) top = &o;
                            });
    SceneObject* under = controlOf(top);
    if (under && !interactable(*under)) under = nullptr;

    // State first, handlers after: a click may change the very tree being walked.
    UiButton* clickedButton = nullptr;
    UiToggle* clickedToggle = nullptr;
    UiSlider* dragged = nullptr;
    float draggedValue = 0;
    for (const Laid& c : controls) {
        const bool isUnder = c.object == under;
        if (auto* button = c.object->get<UiButton>()) {
            bool pressed = button->isPressed();
            if (down) pressed = isUnder;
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
