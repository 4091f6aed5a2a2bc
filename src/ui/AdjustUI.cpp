// An interface element's phone placement, kept in step with the screen's shape.
#include "ui/AdjustUI.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "ui/PhoneLayout.h"

namespace ui {

// Saves the content's anchored position at start, before apply() can overwrite it, then switches
// between that and the phone position whenever the layout changes.
void AdjustUI::start() {
    if (auto* rect = object().get<engine::UiRect>()) contentPosition_ = rect->anchoredPosition;
    phone_ = usePhoneLayout(world());
    apply(phone_);
}

void AdjustUI::update() {
    const bool phone = usePhoneLayout(world());
    // Between changes the rect is not written, so a move made elsewhere lasts until the layout
    // flips.
    if (phone == phone_) return;
    phone_ = phone;
    apply(phone);
}

void AdjustUI::apply(bool phone) {
    auto* rect = object().get<engine::UiRect>();
    // The saved position is empty when start() found no UiRect.
    if (!rect || !contentPosition_) return;
    rect->anchoredPosition =
        phone ? engine::Vec2{MobilePosition.x, MobilePosition.y} : *contentPosition_;
}

void AdjustUI::declareFields(engine::Fields& f) {
    f("PCPosition", PCPosition)("MobilePosition", MobilePosition);
}

} // namespace ui
