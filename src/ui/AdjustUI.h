// AdjustUI: moves an interface element to its phone placement. It applies `MobilePosition`
// at start when the phone layout is in use; on a desktop whose window is turned between wide
// and tall it follows, going back to the place content gave it.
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

    void start() override;
    void update() override;
    void declareFields(engine::Fields& f) override;

private:
    void apply(bool phone);
    std::optional<engine::Vec2> contentPosition_;
    bool phone_ = false;
};

} // namespace ui
