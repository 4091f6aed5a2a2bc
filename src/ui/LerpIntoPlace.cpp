// Sliding interface elements in and out.
#include "ui/LerpIntoPlace.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiRect.h"

#include <algorithm>

namespace ui {

// Two flags steer the slide: while doneMoving is false, update() heads for Destination, and once
// it is true, hide sends the element back to StartLocation. Activate() clears both, so it also
// turns round an element on its way out.
void LerpIntoPlace::Hide() { hide = true; }

void LerpIntoPlace::Activate() {
    doneMoving = false;
    hide = false;
}

void LerpIntoPlace::start() {
    if (auto* rect = object().get<engine::UiRect>()) rect->anchoredPosition = StartLocation;
}

bool LerpIntoPlace::isNear(engine::Vec2 p, engine::Vec2 target) {
    return target.x - 1 < p.x && p.x < target.x + 1 && target.y - 1 < p.y && p.y < target.y + 1;
}

// Without a UiRect this reads as the origin, and moveTowards() then moves nothing.
engine::Vec2 LerpIntoPlace::position() const {
    auto* rect = object().get<engine::UiRect>();
    return rect ? rect->anchoredPosition : engine::Vec2{0, 0};
}

void LerpIntoPlace::moveTowards(engine::Vec2 target) {
    auto* rect = object().get<engine::UiRect>();
    if (!rect) return;
    // The clamp keeps a long frame from overshooting: at speed 5, a 0.3 second frame gives 1.5,
    // cut to 1, which lands on the target.
    float t = std::clamp(speed * world().deltaTime(), 0.0f, 1.0f);
    animating();
    engine::Vec2 p = rect->anchoredPosition;
    rect->anchoredPosition = {p.x + (target.x - p.x) * t, p.y + (target.y - p.y) * t};
}

void LerpIntoPlace::update() {
    engine::Vec2 p = position();
    if (!doneMoving) {
        // Told to hide while still coming in: it stops here for one frame, then goes back.
        if (isNear(p, Destination) || hide)
            doneMoving = true;
        else
            moveTowards(Destination);
        return;
    }
    // hide stays set after arrival, so an element moved off its hidden place is drawn back.
    if (hide && !isNear(p, StartLocation)) moveTowards(StartLocation);
}

void LerpIntoPlace::declareFields(engine::Fields& f) {
    f("Destination", Destination)("StartLocation", StartLocation)("speed", speed);
}

} // namespace ui
