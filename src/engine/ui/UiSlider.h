// UiSlider: a horizontal control holding a value from 0 to 1, set by dragging along it.
//
// A press on the slider and every frame the pointer stays held set the value from the
// pointer's place along the slider's rectangle (see InterfacePointer). The optional fill
// stretches from the left edge to the value; the optional handle sits at the value.
#pragma once

#include "engine/content/ContentEvent.h"
#include "engine/scene/Component.h"

namespace engine {

class SceneObject;
struct ScreenRect;

class UiSlider : public Component {
public:
    bool interactable = true;
    float value = 0;               // 0 to 1; set it through setValue
    ContentEvent onValueChanged;   // raised with the new value
    SceneObject* fill = nullptr;   // content: a UiRect stretched to the value
    SceneObject* handle = nullptr; // content: a UiRect placed at the value

    // Clamps to 0..1; a change raises onValueChanged.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    // The value a pointer at `pointer` (pixels) gives on a slider laid out at `pixels`.
    static float valueAt(const ScreenRect& pixels, float pointerX);

    bool isDragging() const { return dragging_; }
    void setDragging(bool dragging) { dragging_ = dragging; }
    // Places the fill and handle for the current value.
    void updateVisuals();

    // Chosen by a gamepad (see InterfaceFocus): drawn with a ring around it.
    bool isFocused() const { return focused_; }
    void setFocused(bool focused) { focused_ = focused; }

    void declareFields(Fields& f) override;

private:
    bool focused_ = false;
    bool dragging_ = false;
};

} // namespace engine
