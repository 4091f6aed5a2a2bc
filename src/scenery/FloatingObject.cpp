// Bobbing about a rest position on the physics clock.
#include "scenery/FloatingObject.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <cmath>
#include <numbers>

namespace scenery {

float FloatingObject::bob(float t, float amp, float freq, float variance) {
    return amp * std::sin(t * std::numbers::pi_v<float> * freq * variance);
}

void FloatingObject::start() {
    posOffset = transform().localPosition();
    randomVariance = world().random().value();
}

void FloatingObject::update() {
    animating(engine::Motion::Ambient);
    // The time of the latest fixed step: the bob moves in the physics clock's steps.
    auto t = static_cast<float>(world().clock().fixedTime);
    tempPos = posOffset;
    tempPos.y = posOffset.y + bob(t, amplitude, frequency, randomVariance);
    transform().setLocalPosition(tempPos);
}

void FloatingObject::declareFields(engine::Fields& f) {
    f("amplitude", amplitude)("frequency", frequency);
}

} // namespace scenery
