// Light shafts: facing the camera about their own axis, fading, drifting.
#include "scenery/GodRays.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace scenery {

float GodRays::fadeAt(float distance, float fadeStart, float fadeEnd) {
    // Equal distances would divide by zero: the shaft then simply shows within them.
    if (fadeStart == fadeEnd) return distance <= fadeEnd ? 1.0f : 0.0f;
    float f = std::clamp((distance - fadeEnd) / (fadeStart - fadeEnd), 0.0f, 1.0f);
    return 1 - f;
}

float GodRays::drifted(float offset, float seconds, float speed) {
    float next = std::fmod(offset + seconds * 0.01f * speed, 1.0f);
    if (next < 0) next += 1;
    return next >= 1 ? 0 : next; // a remainder a hair under 1 can round up to it
}

void GodRays::start() {
    if (auto* renderer = object().get<engine::Renderer>()) mat = &renderer->material();
    fadeId = "_Fade";
    yOffsetId = "_YOffset";
}

void GodRays::update() {
    const engine::Camera* camera = world().mainCamera();
    if (!camera) return;
    engine::Vec3 c = camera->transform().position();
    engine::Vec3 p = transform().position();
    engine::Vec3 u = (transform().rotation() * engine::Vec3::up()).normalized();
    engine::Vec3 d = p + u * dot(c - p, u) - c;
    // A camera on the shaft's own axis sees it end-on: there is no way to face it.
    if (d.sqrMagnitude() > 1e-10f) transform().setRotation(engine::Quat::lookRotation(d, u));
    if (!mat) return;
    animating(engine::Motion::Ambient);
    mat->setFloat(fadeId, fadeAt(d.magnitude(), fadeDistanceStart, fadeDistanceEnd));
    yOffset = drifted(yOffset, world().deltaTime(), animSpeed);
    mat->setFloat(yOffsetId, yOffset);
}

void GodRays::declareFields(engine::Fields& f) {
    f("animSpeed", animSpeed)("fadeDistanceStart", fadeDistanceStart)("fadeDistanceEnd",
                                                                      fadeDistanceEnd);
}

} // namespace scenery
