// LerpIntoPlace: slides an interface element between a hidden place and its shown place.
//
// It moves the anchored position of the UiRect on its object. Each frame it covers the
// fraction speed x frame time of the remaining distance, so it eases in; it counts as
// arrived within one unit of the target on both axes.
#pragma once

#include "engine/math/Vec2.h"
#include "engine/scene/Behaviour.h"

namespace ui {

class LerpIntoPlace : public engine::Behaviour {
public:
    engine::Vec2 Destination{0, 0};   // content: where the element is shown
    engine::Vec2 StartLocation{0, 0}; // content: where it hides, off-screen
    float speed = 5;                  // content: rate per second
    bool doneMoving = false;
    bool hide = false;

    // Sends it back towards StartLocation.
    void Hide();
    // Brings it in towards Destination.
    void Activate();

    void start() override;
    void update() override;
    void declareFields(engine::Fields& f) override;

    // Within a unit of the target on both axes: there, for the eye.
    static bool isNear(engine::Vec2 p, engine::Vec2 target);

private:
    engine::Vec2 position() const;
    void moveTowards(engine::Vec2 target);
};

} // namespace ui
