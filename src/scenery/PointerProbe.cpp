// Following the pointer onto a plane.
#include "scenery/PointerProbe.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <cmath>

namespace scenery {

bool PointerProbe::onPlane(engine::Vec3 origin, engine::Vec3 direction, float planeHeight,
                           engine::Vec3& at) {
    if (std::abs(direction.y) < 1e-6f) return false;
    float t = (planeHeight - origin.y) / direction.y;
    if (t <= 0) return false;
    at = origin + direction * t;
    return true;
}

void PointerProbe::update() {
    const engine::InputState& input = world().input();
    const engine::Camera* camera = world().mainCamera();
    engine::Vec2 pointer = input.pointerPosition();
    // On a touch screen the pointer is wherever the last finger lifted: only a finger
    // touching now counts.
    bool present = camera != nullptr;
    if (input.touchCount() > 0)
        pointer = input.touches().front().position;
    else if (world().isPhone())
        present = false;
    engine::Vec3 at;
    if (present) {
        engine::Ray ray = camera->screenPointToRay(pointer);
        present = onPlane(ray.origin, ray.direction, height, at);
    }
    transform().setPosition(present ? at : parked);
}

void PointerProbe::declareFields(engine::Fields& f) { f("height", height)("parked", parked); }

} // namespace scenery
