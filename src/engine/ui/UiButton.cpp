// Interface buttons: clicks and their state tint.
#include "engine/ui/UiButton.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiImage.h"

namespace engine {

// Keeps a button's hover and press state and shows it as a colour on the image of the same object.
// Each setPointerState call picks the tint for the new state and applies it if it differs from the
// last. Clicks reach the handlers only while the button is interactable.
void UiButton::click() {
    if (interactable) onClick.invoke();
}

void UiButton::setPointerState(bool hovered, bool pressed) {
    hovered_ = hovered;
    pressed_ = pressed;
    applyTint();
}

Rgba UiButton::currentTint() const {
    if (!interactable) return disabledColor;
    if (pressed_) return pressedColor;
    if (hovered_) return highlightedColor;
    return normalColor;
}

void UiButton::applyTint() {
    auto* image = object().get<UiImage>();
    if (!image) return;
    Rgba tint = currentTint();
    if (appliedTint_ == tint) return;
    // Taken once, so tints don't pile up: red 0.8 pressed at 0.7 shows 0.56, and a white tint
    // brings back 0.8.
    if (!baseColour_) baseColour_ = image->color;
    appliedTint_ = tint;
    image->color = {baseColour_->r * tint.r, baseColour_->g * tint.g, baseColour_->b * tint.b,
                    baseColour_->a * tint.a};
}

void UiButton::declareFields(Fields& f) {
    f("interactable", interactable)("onClick", onClick)("normalColor", normalColor)(
        "highlightedColor", highlightedColor)("pressedColor", pressedColor)(
        "disabledColor", disabledColor)("focusFirst", focusFirst)("cancel", cancel)("menu", menu);
}

} // namespace engine
