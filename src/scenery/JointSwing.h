// JointSwing: a joint of a jointed figure (shoulder, hip, neck) that swings about its own
// axis, wide while the figure's animator plays a working state and gently while it idles.
#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Behaviour.h"

namespace scenery {

class JointSwing : public engine::Behaviour {
public:
    engine::SceneObject* figure = nullptr; // content: the object with the figure's Animator
    engine::Vec3 axis{1, 0, 0};            // content: in the joint's own frame
    float amplitude = 30;                  // content: degrees each way while working
    float idleAmplitude = 3;               // content: degrees each way while idle
    float rate = 1;                        // content: swings a second
    float phase = 0;                       // content: 0 to 1, offsets this joint's swing

    // The joint's angle at time `t` for the given swing.
    static float angleAt(float t, float amplitude, float rate, float phase);

    void start() override;
    void update() override;
    void declareFields(engine::Fields& f) override;

private:
    engine::Quat rest_;
    float amplitudeNow_ = 0; // eases between idle and working swings
};

} // namespace scenery
