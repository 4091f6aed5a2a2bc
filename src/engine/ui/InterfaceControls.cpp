// Controls and pointer catchers of the interface.
#include "engine/ui/InterfaceControls.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiToggle.h"

namespace engine {

// Tells by component look-up which elements take input, and climbs from a hit element to its
// control, so that a press on a button's label reaches the button.
bool isInterfaceControl(const SceneObject& o) {
    return o.get<UiButton>() || o.get<UiSlider>() || o.get<UiToggle>();
}

bool catchesPointer(const SceneObject& o) {
    auto* image = o.get<UiImage>();
    return (image && image->enabled && image->raycastTarget) || isInterfaceControl(o);
}

SceneObject* controlOf(SceneObject* element) {
    for (SceneObject* o = element; o; o = o->parent()) {
        if (isInterfaceControl(*o)) return o;
        // Tested after the control check, so a control on the canvas object itself still counts,
        // while controls above the canvas are out of reach.
        if (o->get<Canvas>()) break;
    }
    return nullptr;
}

bool isInteractable(const SceneObject& o) {
    if (auto* b = o.get<UiButton>()) return b->interactable;
    if (auto* s = o.get<UiSlider>()) return s->interactable;
    if (auto* t = o.get<UiToggle>()) return t->interactable;
    return false;
}

} // namespace engine
