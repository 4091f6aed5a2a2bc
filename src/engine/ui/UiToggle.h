// UiToggle: an on/off interface control; a click flips it.
//
// The optional checkmark object is active exactly while the toggle is on.
#pragma once

#include "engine/content/ContentEvent.h"
#include "engine/scene/Component.h"

namespace engine {

class SceneObject;

class UiToggle : public Component {
public:
    bool interactable = true;
    bool isOn = false;                // set it through setIsOn
    ContentEvent onValueChanged;      // raised with 1 (on) or 0 (off)
    SceneObject* checkmark = nullptr; // content

    // A change raises onValueChanged.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    // A click: flips the toggle, unless it is not interactable.
    void click();

    bool isPressed() const { return pressed_; }
    void setPressed(bool pressed) { pressed_ = pressed; }
    void updateVisuals();

    // Chosen by a gamepad (see InterfaceFocus): drawn with a ring around it.
    bool isFocused() const { return focused_; }
    void setFocused(bool focused) { focused_ = focused; }

    void declareFields(Fields& f) override;

private:
    bool focused_ = false;
    bool pressed_ = false;
};

} // namespace engine
