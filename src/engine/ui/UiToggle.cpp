// Interface toggles: state, notification and the checkmark.
#include "engine/ui/UiToggle.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// Flips and stores the on/off state, keeps the checkmark in step, and raises the event after both,
// only on a real change. A click goes through the same path.
void UiToggle::setIsOn(bool on) {
    bool before = isOn;
    setIsOnWithoutNotify(on);
    if (isOn != before) onValueChanged.invoke(isOn ? 1.0f : 0.0f);
}

void UiToggle::setIsOnWithoutNotify(bool on) {
    isOn = on;
    updateVisuals();
}

void UiToggle::click() {
    if (interactable) setIsOn(!isOn);
}

void UiToggle::updateVisuals() {
    // The pointer dispatch calls this each frame, so setActive runs only on a difference.
    if (checkmark && checkmark->activeSelf() != isOn) checkmark->setActive(isOn);
}

void UiToggle::declareFields(Fields& f) {
    f("interactable", interactable)("isOn", isOn)("onValueChanged", onValueChanged)("checkmark",
                                                                                    checkmark);
}

} // namespace engine
