// PointerProbe: a small collider that follows the pointer (or a touching finger) across a
// level plane, so scenery with a trigger volume can answer the pointer resting over it.
#pragma once

#include "engine/math/Vec3.h"
#include "engine/scene/Behaviour.h"

namespace scenery {

class PointerProbe : public engine::Behaviour {
public:
    float height = 0; // content: the world height of the plane the probe slides on
    // content: where the probe waits while no pointer is over the plane (a touch screen
    // between touches, or a camera looking away)
    engine::Vec3 parked{0, -100, 0};

    // Where the ray meets the plane at `planeHeight`; false when it runs parallel or away.
    static bool onPlane(engine::Vec3 origin, engine::Vec3 direction, float planeHeight,
                        engine::Vec3& at);

    void update() override;
    void declareFields(engine::Fields& f) override;
};

} // namespace scenery
