// UiButton: a pressable interface control that calls its onClick handlers when clicked.
//
// A press and a release both inside the button click it (see InterfacePointer). The button
// tints the UiImage on its object by its state, multiplying the colour the image had when
// the button first tinted it.
#pragma once

#include "engine/content/ContentEvent.h"
#include "engine/math/Rgba.h"
#include "engine/scene/Component.h"

#include <optional>

namespace engine {

class UiImage;

class UiButton : public Component {
public:
    bool interactable = true;
    ContentEvent onClick;
    Rgba normalColor = Rgba::white();
    Rgba highlightedColor{0.9f, 0.9f, 0.9f, 1};
    Rgba pressedColor{0.7f, 0.7f, 0.7f, 1};
    Rgba disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
    // For a gamepad: the button its focus starts on where it is shown, and the one its back
    // button presses (a panel's close, a dialog's no).
    bool focusFirst = false;
    bool cancel = false;
    // The one Escape or a phone's back button presses where no back button is in reach: the
    // way into the menu.
    bool menu = false;

    // Calls the handlers, unless the button is not interactable.
    void click();

    // Pointer state, kept by the pointer dispatch.
    bool isPressed() const { return pressed_; }
    bool isHovered() const { return hovered_; }
    void setPointerState(bool hovered, bool pressed);
    // The tint for the current state.
    Rgba currentTint() const;

    // Chosen by a gamepad (see InterfaceFocus): drawn with a ring around it.
    bool isFocused() const { return focused_; }
    void setFocused(bool focused) { focused_ = focused; }

    void declareFields(Fields& f) override;

private:
    bool focused_ = false;
    void applyTint();
    bool hovered_ = false;
    bool pressed_ = false;
    std::optional<Rgba> baseColour_;
    std::optional<Rgba> appliedTint_; // written only on a change, so others may set the colour
};

} // namespace engine
