// AirPulse: the visible puff an Air die sends; it flies to its destination and bursts there.
#pragma once

#include "engine/math/Vec3.h"
#include "engine/scene/Behaviour.h"

namespace board {

class AirPulse : public engine::Behaviour {
public:
    engine::Vec3 destination; // world point; set on the template before the copy is made
    float speed = 20;         // units per second

    void MoveTo(engine::Vec3 dest) { destination = dest; }

    void update() override;
    void declareFields(engine::Fields& f) override;
};

} // namespace board
