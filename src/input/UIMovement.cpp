// The arrow buttons' requests and the restart of their animations after a blocked spell.
#include "input/UIMovement.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

#include <initializer_list>

namespace input {

void UIMovement::Clear() {
    Up = Down = Left = Right = false;
    startSync = true;
}

void UIMovement::update() {
    if (!startSync || Up || Down || Left || Right) return;
    // Restarted together so the four arrows pulse in step after every blocked spell.
    for (engine::SceneObject* button : {UpButton, DownButton, LeftButton, RightButton})
        if (auto* animator = button ? button->get<engine::Animator>() : nullptr)
            animator->play("Arrow", -1, 0);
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
