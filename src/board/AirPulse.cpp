// The pulse's flight and its burst on arrival.
#include "board/AirPulse.h"

#include "engine/content/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"

namespace board {

// Flies the object towards its destination by speed times the frame time, so 1 unit in a 0.05 s
// frame at speed 20, then leaves a burst there and removes itself.
void AirPulse::update() {
    animating();
    engine::Vec3 p =
        engine::moveTowards(transform().position(), destination, speed * world().deltaTime());
    transform().setPosition(p);
    if (!engine::approximatelyEqual(p, destination)) return;
    if (engine::SceneObject* burst = world().resources().templateObject("Prefabs/Explode")) {
        // Placed on the template first, so the copy starts there.
        burst->transform().setPosition(p);
        world().instantiate(*burst);
    }
    world().destroy(object());
}

void AirPulse::declareFields(engine::Fields& f) { f("destination", destination)("speed", speed); }

} // namespace board
