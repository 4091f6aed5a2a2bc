// Fish: a look and a speed of their own, then after the target at a steady depth.
#include "scenery/Fish.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace scenery {

void Fish::start() {
    speed = world().random().range(0.1f, 1.0f);
    yPos = transform().position().y;
    if (fishMats.empty()) return;
    // Drawn once, before the loop, so all parts of one fish wear the same look.
    engine::Material* look =
        fishMats[static_cast<size_t>(world().random().range(0, static_cast<int>(fishMats.size())))];
    for (engine::SceneObject* part : fishTexture)
        if (auto* renderer = part ? part->get<engine::Renderer>() : nullptr)
            renderer->setMaterial(look);
}

void Fish::update() {
    if (!target) return;
    animating(engine::Motion::Ambient);
    engine::Vec3 aim = target->transform().position();
    engine::Vec3 here = transform().position();
    // The aim keeps the target's height, so the fish can pitch towards it while moving level.
    // Nearer than about 0.00001 units there is no usable direction, and the last rotation stays.
    if ((aim - here).sqrMagnitude() > 1e-10f)
        transform().setRotation(engine::Quat::lookRotation(aim - here));
    target->transform().setEulerAngles({0, transform().eulerAngles().y, 0});
    engine::Vec3 goal{aim.x, yPos, aim.z};
    engine::Vec3 way = goal - here;
    float step = speed * world().deltaTime();
    float left = way.magnitude();
    // Landing on the goal once it is within a step prevents overshoot: at speed 0.5 and 0.02 s the
    // step is 0.01, so 0.004 left snaps to it, while 2 left moves 0.005 of the way.
    transform().setPosition(left <= step || left == 0 ? goal : here + way * (step / left));
}

void Fish::declareFields(engine::Fields& f) {
    f("target", target)("fishMats", fishMats)("fishTexture", fishTexture);
}

} // namespace scenery
