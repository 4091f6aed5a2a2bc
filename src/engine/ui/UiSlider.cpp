// Interface sliders: value, notification and the fill and handle placement.
#include "engine/ui/UiSlider.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"

#include <algorithm>

namespace engine {

// Keeps the value within 0 to 1 and shows it by moving the anchors of the fill and handle. Both
// setters share the clamping and placement; this one also compares before and after, so at 1 a
// call with 1.5 raises nothing.
void UiSlider::setValue(float v) {
    float before = value;
    setValueWithoutNotify(v);
    if (value != before) onValueChanged.invoke(value);
}

void UiSlider::setValueWithoutNotify(float v) {
    value = std::clamp(v, 0.0f, 1.0f);
    updateVisuals();
}

float UiSlider::valueAt(const ScreenRect& pixels, float pointerX) {
    float width = pixels.max.x - pixels.min.x;
    // Avoids dividing by zero. Otherwise, from 100 to 300, a pointer at 150 gives 0.25.
    if (width <= 0) return 0;
    return std::clamp((pointerX - pixels.min.x) / width, 0.0f, 1.0f);
}

void UiSlider::updateVisuals() {
    if (auto* r = fill ? fill->get<UiRect>() : nullptr) r->anchorMax.x = value;
    // Both anchors move together, so the handle keeps its width instead of stretching.
    if (auto* r = handle ? handle->get<UiRect>() : nullptr) r->anchorMin.x = r->anchorMax.x = value;
}

void UiSlider::declareFields(Fields& f) {
    f("interactable", interactable)("value", value)("onValueChanged",
                                                    onValueChanged)("fill", fill)("handle", handle);
}

} // namespace engine
