// A figure's joints swinging with the animator's state.
#include "scenery/JointSwing.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace scenery {

float JointSwing::angleAt(float t, float amp, float r, float ph) {
    return amp * std::sin(2 * std::numbers::pi_v<float> * (r * t + ph));
}

void JointSwing::start() {
    rest_ = transform().localRotation();
    amplitudeNow_ = idleAmplitude;
}

void JointSwing::update() {
    animating(engine::Motion::Ambient);
    const auto* animator = figure ? figure->get<engine::Animator>() : nullptr;
    bool idle = !animator || animator->getBool("isIdle");
    float want = idle ? idleAmplitude : amplitude;
    // A few tenths of a second to settle into the new swing rather than a jump.
    float ease = std::min(1.0f, world().deltaTime() * 4);
    amplitudeNow_ += (want - amplitudeNow_) * ease;
    auto t = static_cast<float>(world().clock().time);
    transform().setLocalRotation(
        rest_ * engine::Quat::angleAxis(angleAt(t, amplitudeNow_, rate, phase), axis));
}

void JointSwing::declareFields(engine::Fields& f) {
    f("figure", figure)("axis", axis)("amplitude", amplitude)("idleAmplitude", idleAmplitude)(
        "rate", rate)("phase", phase);
}

} // namespace scenery
