// SceneryWorld: a bare world with the scenery behaviours registered and a camera, for tests.
#pragma once

#include "engine/content/PrefsStore.h"
#include "engine/content/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"
#include "platform/headless/HeadlessRunner.h"
#include "scenery/SceneryComponents.h"

#include <gtest/gtest.h>

#include <cmath>

namespace scenerytest {

using engine::Vec3;

struct SceneryWorld {
    engine::Resources resources;
    engine::PrefsStore prefs;
    engine::World world;
    platform::HeadlessRunner runner{world, 0.02f}; // one physics step a frame

    SceneryWorld() {
        engine::registerEngineComponents();
        scenery::registerComponents();
        world.setResources(&resources);
        world.setPrefs(&prefs);
    }
    engine::SceneObject& camera(Vec3 at) {
        auto& o = world.createObject("Main Camera");
        o.setTag("MainCamera");
        o.transform().setPosition(at);
        o.add<engine::Camera>();
        return o;
    }
};

// Angles compared on the circle: 359.9 and 0 are close.
inline float angleGap(float a, float b) {
    float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360 - d);
}

} // namespace scenerytest
