// AdjustUI: gives an interface element its phone placement. It applies `MobilePosition`, and
// `MobileSize` and `MobileFontSize` where content gives them, at start when the phone layout
// is in use; on a desktop whose window is turned between wide and tall it follows, going back
// to what content gave it. An element that slides in (LerpIntoPlace) has its resting and
// hiding places moved with it. `MobileOnItsSide` keeps the phone placement on a phone held on
// its side too, for elements whose desktop size is too small for a fingertip there.
#pragma once

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Behaviour.h"

#include <optional>

namespace ui {

class AdjustUI : public engine::Behaviour {
public:
    engine::Vec3 PCPosition{0, 0, 0};     // content: the desktop place (documentation only)
    engine::Vec3 MobilePosition{0, 0, 0}; // content: the phone place (anchored position)
    engine::Vec2 MobileSize{0, 0};        // content: the phone size; zero keeps the desktop one
    float MobileFontSize = 0;             // content: the phone text size; zero keeps it
    bool MobileOnItsSide = false;         // content: also on a phone on its side

    void start() override;
    void update() override;
    void declareFields(engine::Fields& f) override;

private:
    bool usePhonePlacement() const;
    void apply(bool phone);
    struct Desktop {
        engine::Vec2 position, size;
        float fontSize;
        engine::Vec2 slideDestination, slideStart;
    };
    std::optional<Desktop> desktop_;
    bool phone_ = false;
};

} // namespace ui
