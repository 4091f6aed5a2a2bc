// OffscreenBoard: a small board of tiles and a die seen from straight above, for render tests.
#pragma once

#include "engine/content/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"
#include "platform/gl/BuiltinMaterials.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace platform::testing {

// Mesa's shader cache goes to a fresh folder, never the user's.
inline void useTemporaryShaderCache() {
    static const std::string dir = [] {
        auto path = std::filesystem::temp_directory_path() /
                    ("pebblix-mesa-cache-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path.string();
    }();
    setenv("MESA_SHADER_CACHE_DIR", dir.c_str(), 1);
}

struct OffscreenBoard {
    engine::World world;
    engine::Resources resources;
    engine::Camera* camera = nullptr;
    engine::SceneObject* die = nullptr;

    // Tiles of the given kinds in a row along +X from x = 0, the die on cell `dieX`.
    OffscreenBoard(const std::vector<int>& kinds, int dieX) {
        engine::registerEngineComponents();
        world.setResources(&resources);
        gl::BuiltinMaterials::addTo(resources);
        for (size_t x = 0; x < kinds.size(); ++x) {
            auto& tile = world.createObject("Tile");
            tile.transform().setPosition({static_cast<float>(x), -1, 0});
            auto& r = tile.add<engine::Renderer>();
            r.mesh = "tile";
            r.castShadows = false; // as the level builder makes them
            r.setMaterial(resources.material("Default/Materials/Tile-" + std::to_string(kinds[x])));
        }
        die = &world.createObject("Die");
        die->transform().setPosition({static_cast<float>(dieX), 0, 0});
        auto& r = die->add<engine::Renderer>();
        r.mesh = "die";
        r.setMaterial(resources.material("_Dice/Materials/Dice"));

        auto& eye = world.createObject("Main Camera");
        eye.setTag("MainCamera");
        float middle = static_cast<float>(kinds.size() - 1) / 2;
        eye.transform().setPosition({middle, 10, 0});
        // Looking straight down with +Z up the screen and +X to the right.
        eye.transform().setRotation(
            engine::Quat::lookRotation(engine::Vec3::down(), engine::Vec3::forward()));
        camera = &eye.add<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 1.5f;
        auto& sun = world.createObject("Sun");
        sun.transform().setRotation(engine::Quat::euler(80, 20, 0));
        sun.add<engine::Light>();
    }
};

} // namespace platform::testing
