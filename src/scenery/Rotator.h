// Rotator: spins its object about one of its own axes at so many turns a minute.
#pragma once

#include "engine/math/Vec3.h"
#include "engine/scene/Behaviour.h"

namespace scenery {

class Rotator : public engine::Behaviour {
public:
    float rpm = 10;             // content: revolutions a minute
    engine::Vec3 axis{1, 0, 0}; // content: in the object's own frame

    void update() override;
    void declareFields(engine::Fields& f) override;
};

} // namespace scenery
