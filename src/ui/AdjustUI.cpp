// An interface element's phone placement, kept in step with the screen's shape.
#include "ui/AdjustUI.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "ui/LerpIntoPlace.h"
#include "ui/PhoneLayout.h"

namespace ui {

// Keeps a copy of the desktop values before `apply` can overwrite them. Both layouts are worked
// out from this copy, so repeated switches don't drift. Without a UiRect the copy stays empty and
// `apply` does nothing.
void AdjustUI::start() {
    if (auto* rect = object().get<engine::UiRect>()) {
        auto* text = object().get<engine::UiText>();
        auto* slide = object().get<LerpIntoPlace>();
        desktop_ = Desktop{rect->anchoredPosition, rect->size, text ? text->fontSize : 0,
                           slide ? slide->Destination : engine::Vec2{},
                           slide ? slide->StartLocation : engine::Vec2{}};
    }
    phone_ = usePhonePlacement();
    apply(phone_);
}

// `MobileOnItsSide` can only add cases, and only on a phone; elsewhere `usePhoneLayout` alone
// decides.
bool AdjustUI::usePhonePlacement() const {
    return usePhoneLayout(world()) || (MobileOnItsSide && world().isPhone());
}

// Applies on a change only, so between switches the rect is left to whatever else moves it, such
// as a slide.
void AdjustUI::update() {
    const bool phone = usePhonePlacement();
    if (phone == phone_) return;
    phone_ = phone;
    apply(phone);
}

void AdjustUI::apply(bool phone) {
    auto* rect = object().get<engine::UiRect>();
    if (!rect || !desktop_) return;
    const engine::Vec2 place{MobilePosition.x, MobilePosition.y};
    if (auto* slide = object().get<LerpIntoPlace>()) {
        // It rests at the phone place and hides as far beside it as it did on the desktop; one
        // already resting goes straight to its new place.
        const engine::Vec2 resting = slide->Destination;
        // `resting` had to be read first: the test below compares against the old destination.
        slide->Destination = phone ? place : desktop_->slideDestination;
        if (LerpIntoPlace::isNear(rect->anchoredPosition, resting))
            rect->anchoredPosition = slide->Destination;
        // Keeps the desktop offset: resting at (0, 0), hidden at (0, -200), a phone place of (50,
        // 30) hides at (50, -170).
        slide->StartLocation = phone ? place + (desktop_->slideStart - desktop_->slideDestination)
                                     : desktop_->slideStart;
    } else {
        rect->anchoredPosition = phone ? place : desktop_->position;
    }
    // Both axes must be positive: (120, 0) counts as not given and keeps the desktop size.
    const bool resized = MobileSize.x > 0 && MobileSize.y > 0;
    rect->size = phone && resized ? MobileSize : desktop_->size;
    if (auto* text = object().get<engine::UiText>())
        text->fontSize = phone && MobileFontSize > 0 ? MobileFontSize : desktop_->fontSize;
}

void AdjustUI::declareFields(engine::Fields& f) {
    f("PCPosition", PCPosition)("MobilePosition", MobilePosition)("MobileSize", MobileSize)(
        "MobileFontSize", MobileFontSize)("MobileOnItsSide", MobileOnItsSide);
}

} // namespace ui
