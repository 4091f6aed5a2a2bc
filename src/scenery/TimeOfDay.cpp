// A world's hour: its sun, sky fill, haze and sky, set while its scenery shows.
#include "scenery/TimeOfDay.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace scenery {

namespace {
bool equal(engine::Rgba a, engine::Rgba b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
} // namespace

TimeOfDay::Look TimeOfDay::read(const engine::SceneObject& sun, const engine::Camera& camera) {
    const auto* light = sun.get<engine::Light>();
    return {sun.transform().eulerAngles(),
            light->color,
            light->ambient,
            camera.background,
            camera.fogColor,
            light->intensity,
            light->shadowStrength,
            camera.fogStart,
            camera.fogEnd};
}

void TimeOfDay::apply(const Look& look, engine::SceneObject& sun, engine::Camera& camera) {
    auto* light = sun.get<engine::Light>();
    sun.transform().setEulerAngles(look.sunAngles);
    light->color = look.sunColor;
    light->intensity = look.sunIntensity;
    light->ambient = look.ambient;
    light->shadowStrength = look.shadowStrength;
    camera.background = look.sky;
    camera.fogColor = look.fogColor;
    camera.fogStart = look.fogStart;
    camera.fogEnd = look.fogEnd;
}

bool TimeOfDay::same(const Look& a, const Look& b) {
    return equal(a.sunColor, b.sunColor) && equal(a.ambient, b.ambient) && equal(a.sky, b.sky) &&
           equal(a.fogColor, b.fogColor) && a.sunIntensity == b.sunIntensity &&
           a.shadowStrength == b.shadowStrength && a.fogStart == b.fogStart && a.fogEnd == b.fogEnd;
}

void TimeOfDay::onActivate() {
    engine::SceneObject* sun = world().find("Sun");
    engine::Camera* camera = world().mainCamera();
    if (!sun || !sun->get<engine::Light>() || !camera) return;
    before_ = read(*sun, *camera);
    // Another world still showing its hour hands on the scene's own light, not its own.
    world().forEachActive([&](engine::SceneObject& o) {
        for (auto* other : o.getAll<TimeOfDay>())
            if (other != this && other->applied_ && other->before_ &&
                same(*before_, *other->applied_))
                before_ = other->before_;
    });
    // The haze is laid out with the scenery, which spreads further round a larger board.
    float spread = transform().lossyScale().x;
    applied_ = Look{sunAngles,      sunColor,          ambient,        sky, fogColor, sunIntensity,
                    shadowStrength, fogStart * spread, fogEnd * spread};
    apply(*applied_, *sun, *camera);
}

void TimeOfDay::onDeactivate() {
    engine::SceneObject* sun = world().find("Sun");
    engine::Camera* camera = world().mainCamera();
    // Only what this world set is undone: another world may have set its own since.
    if (sun && sun->get<engine::Light>() && camera && before_ && applied_ &&
        same(read(*sun, *camera), *applied_))
        apply(*before_, *sun, *camera);
    before_.reset();
    applied_.reset();
}

void TimeOfDay::declareFields(engine::Fields& f) {
    f("sunAngles", sunAngles)("sunColor", sunColor)("sunIntensity", sunIntensity)(
        "ambient", ambient)("shadowStrength", shadowStrength)("sky", sky)("fogColor", fogColor)(
        "fogStart", fogStart)("fogEnd", fogEnd);
}

} // namespace scenery
