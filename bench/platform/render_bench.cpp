// Frame time and draw calls of the real renderer, offscreen at 1280 x 720: a full 20 x 20
// board with four dice. Set LP_NUM_THREADS=2 for the two-thread figure.
#include "engine/content/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"
#include "platform/gl/BuiltinMaterials.h"
#include "platform/headless/OffscreenRenderer.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using engine::Quat;
using engine::Vec3;

struct FullBoard {
    engine::World world;
    engine::Resources resources;
    static constexpr int SIZE = 20;
    FullBoard() {
        engine::registerEngineComponents();
        world.setResources(&resources);
        platform::gl::BuiltinMaterials::addTo(resources);
        for (int z = 0; z < SIZE; ++z)
            for (int x = 0; x < SIZE; ++x) {
                auto& tile = world.createObject("Tile");
                tile.transform().setPosition({static_cast<float>(x), -1, static_cast<float>(z)});
                auto& r = tile.add<engine::Renderer>();
                r.mesh = "tile";
                int kind = 1 + (x * 7 + z * 3) % 19; // every kind but blank, scattered
                r.setMaterial(resources.material("Default/Materials/Tile-" + std::to_string(kind)));
            }
        const char* dice[] = {"_Dice/Materials/Dice", "_Dice/Materials/Dice-Ice",
                              "_Dice/Materials/Dice-Fire", "_Dice/Materials/Dice-Air"};
        for (int d = 0; d < 4; ++d) {
            auto& die = world.createObject("Die");
            die.transform().setPosition(
                {static_cast<float>(3 + d * 4), 0, static_cast<float>(5 + d * 3)});
            die.transform().setRotation(Quat::euler(0, static_cast<float>(d) * 90, 0));
            auto& r = die.add<engine::Renderer>();
            r.mesh = "die";
            r.setMaterial(resources.material(dice[d]));
        }
        Vec3 centre{(SIZE - 1) / 2.0f, -0.5f, (SIZE - 1) / 2.0f};
        auto& camera = world.createObject("Main Camera");
        camera.setTag("MainCamera");
        Vec3 eye = centre + Vec3{0, 18, -16};
        camera.transform().setPosition(eye);
        camera.transform().setRotation(Quat::lookRotation(centre - eye));
        camera.add<engine::Camera>().fieldOfView = 45;
        auto& sun = world.createObject("Sun");
        sun.transform().setRotation(Quat::euler(55, -40, 0));
        sun.add<engine::Light>();
    }
};

void renderFullBoard(benchmark::State& state) {
    auto cache = std::filesystem::temp_directory_path() / "pebblix-bench-mesa-cache";
    std::filesystem::create_directories(cache);
    setenv("MESA_SHADER_CACHE_DIR", cache.c_str(), 1);
    platform::gl::GlRenderer::Settings settings;
    settings.msaaSamples = static_cast<int>(state.range(0));
    std::string error;
    auto renderer = platform::OffscreenRenderer::open(1280, 720, settings, &error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    FullBoard board;
    board.world.findComponent<engine::Light>()->shadows = state.range(1) != 0;
    renderer->render(board.world); // warm up: textures, meshes, targets
    glFinish();
    for (auto _ : state) {
        renderer->render(board.world);
        glFinish(); // the frame is done only when the rasteriser is
    }
    const auto& stats = renderer->renderer().stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["shadow_draw_calls"] = stats.shadowDrawCalls;
    state.counters["instances"] = stats.instances;
    const char* threads = std::getenv("LP_NUM_THREADS");
    state.SetLabel(std::string("llvmpipe threads: ") + (threads ? threads : "default"));
}
// Arguments: the renderer's multisampling, and whether the sun casts shadows.
BENCHMARK(renderFullBoard)
    ->Args({0, 1})
    ->Args({4, 1})
    ->Args({0, 0})
    ->ArgNames({"msaa", "shadows"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
