// Steady turning by Euler angles.
#include "scenery/AutomaticRotate.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace scenery {

void AutomaticRotate::update() {
    animating(engine::Motion::Ambient);
    // Scaling by the frame's time keeps the turn independent of frame rate: 90 degrees a second
    // over 0.02 s adds 1.8.
    transform().setEulerAngles(transform().eulerAngles() + rotation * world().deltaTime());
}

void AutomaticRotate::declareFields(engine::Fields& f) { f("rotation", rotation); }

} // namespace scenery
