// Spinning about an axis of the object's own.
#include "scenery/Rotator.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace scenery {

void Rotator::update() {
    animating(engine::Motion::Ambient);
    float degrees = world().deltaTime() * (rpm * 360 / 60);
    // An own-frame axis: the turn is applied inside the object's present rotation.
    transform().setRotation(transform().rotation() * engine::Quat::angleAxis(degrees, axis));
}

void Rotator::declareFields(engine::Fields& f) { f("rpm", rpm)("axis", axis); }

} // namespace scenery
