// AutomaticRotate: adds degrees a second to its object's Euler angles, per axis.
#pragma once

#include "engine/math/Vec3.h"
#include "engine/scene/Behaviour.h"

namespace scenery {

class AutomaticRotate : public engine::Behaviour {
public:
    engine::Vec3 rotation; // content: degrees a second about x, y and z

    void update() override;
    void declareFields(engine::Fields& f) override;
};

} // namespace scenery
