// FloatingObject: bobs up and down about where it was placed, each at its own rate.
#pragma once

#include "engine/math/Vec3.h"
#include "engine/scene/Behaviour.h"

namespace scenery {

class FloatingObject : public engine::Behaviour {
public:
    float amplitude = 0.5f;   // content: units above and below the rest position
    float frequency = 1;      // content: rate factor
    engine::Vec3 posOffset;   // the rest position (local), taken at start
    engine::Vec3 tempPos;     // this frame's position
    float randomVariance = 0; // 0 to 1, drawn at start: scales the rate

    // The height above rest at game time `t`.
    static float bob(float t, float amplitude, float frequency, float variance);

    void start() override;
    void update() override;
    void declareFields(engine::Fields& f) override;
};

} // namespace scenery
