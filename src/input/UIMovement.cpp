// The arrow buttons' requests and the restart of their animations after a blocked spell.
#include "input/UIMovement.h"

#include "engine/scene/Fields.h"

namespace input {

void UIMovement::Clear() {
    Up = Down = Left = Right = false;
    startSync = true;
}

void UIMovement::update() {
    if (!startSync || Up || Down || Left || Right) return;
    // The buttons' "Arrow" animation restarts here (up, down, left, right) once the engine
    // animates interface elements; until then only the request is consumed.
    startSync = false;
}

void UIMovement::declareFields(engine::Fields& f) {
    f("UpButton", UpButton)("DownButton", DownButton)("LeftButton", LeftButton)("RightButton",
                                                                                RightButton);
    f.action("UpKey", [this] { UpKey(); })
        .action("DownKey", [this] { DownKey(); })
        .action("LeftKey", [this] { LeftKey(); })
        .action("RightKey", [this] { RightKey(); })
        .action("Clear", [this] { Clear(); });
}

} // namespace input
