// Rigidbody: makes its object a dynamic body that falls under gravity in fixed steps.
#pragma once

#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody : public Component {
public:
    float mass = 1;
    bool useGravity = true;
    bool isKinematic = false; // moved only by code, never by gravity
    Vec3 velocity;

    void declareFields(Fields& f) override;
    void onAttached() override;
    void onDestroyed() override;
};

} // namespace engine
