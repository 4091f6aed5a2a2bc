// An interface element's phone placement, kept in step with the screen's shape.
#include "ui/AdjustUI.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "ui/PhoneLayout.h"

namespace ui {

void AdjustUI::start() {
    if (auto* rect = object().get<engine::UiRect>()) {
        auto* text = object().get<engine::UiText>();
        desktop_ = Desktop{rect->anchoredPosition, rect->size, text ? text->fontSize : 0};
    }
    phone_ = usePhoneLayout(world());
    apply(phone_);
}

void AdjustUI::update() {
    const bool phone = usePhoneLayout(world());
    if (phone == phone_) return;
    phone_ = phone;
    apply(phone);
}

void AdjustUI::apply(bool phone) {
    auto* rect = object().get<engine::UiRect>();
    if (!rect || !desktop_) return;
    rect->anchoredPosition =
        phone ? engine::Vec2{MobilePosition.x, MobilePosition.y} : desktop_->position;
    const bool resized = MobileSize.x > 0 && MobileSize.y > 0;
    rect->size = phone && resized ? MobileSize : desktop_->size;
    if (auto* text = object().get<engine::UiText>())
        text->fontSize = phone && MobileFontSize > 0 ? MobileFontSize : desktop_->fontSize;
}

void AdjustUI::declareFields(engine::Fields& f) {
    f("PCPosition", PCPosition)("MobilePosition", MobilePosition)("MobileSize", MobileSize)(
        "MobileFontSize", MobileFontSize);
}

} // namespace ui
