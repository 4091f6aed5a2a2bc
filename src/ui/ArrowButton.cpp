// An arrow's press, passed to the arrow canvas it belongs to.
#include "ui/ArrowButton.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "input/UIMovement.h"

namespace ui {

// Turns a press into one call on the UIMovement of the direct parent object, chosen by `way`;
// without a parent or that component the press does nothing.
void ArrowButton::onPointerDown() {
    engine::SceneObject* canvas = object().parent();
    auto* arrows = canvas ? canvas->get<input::UIMovement>() : nullptr;
    if (!arrows) return;
    switch (way) {
    case Way::Up:
        arrows->UpKey();
        break;
    case Way::Down:
        arrows->DownKey();
        break;
    case Way::Left:
        arrows->LeftKey();
        break;
    case Way::Right:
        arrows->RightKey();
        break;
    }
}

void ArrowButton::declareFields(engine::Fields& f) {
    // The names follow the order of Way's enumerators, so Left is 2 in both.
    f.enumeration("way", way, {"Up", "Down", "Left", "Right"});
}

} // namespace ui
