// Frame time and draw calls of the real renderer, offscreen at 1280 x 720: a full 20 x 20
// board with four dice, bare or in the busiest world's surroundings (shown, or hidden as the
// "Hide scenery" setting does). frame_time.sh runs it on two llvmpipe threads and on all of them.
#include "engine/content/ResourceManifest.h"
#include "engine/content/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"
#include "platform/gl/BuiltinMaterials.h"
#include "platform/gl/ImageFile.h"
#include "platform/headless/OffscreenRenderer.h"
#include "scenery/SceneryComponents.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Quat;
using engine::Vec3;

struct FullBoard {
    engine::World world;
    engine::Resources resources;
    std::vector<engine::SceneObject*> dice;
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
                r.castShadows = false; // as the level builder makes them: a flat board
                int kind = 1 + (x * 7 + z * 3) % 19; // every kind but blank, scattered
                r.setMaterial(resources.material("Default/Materials/Tile-" + std::to_string(kind)));
            }
        const char* materials[] = {"_Dice/Materials/Dice", "_Dice/Materials/Dice-Ice",
                                   "_Dice/Materials/Dice-Fire", "_Dice/Materials/Dice-Air"};
        for (int d = 0; d < 4; ++d) {
            auto& die = world.createObject("Die");
            die.transform().setPosition(
                {static_cast<float>(3 + d * 4), 0, static_cast<float>(5 + d * 3)});
            die.transform().setRotation(Quat::euler(0, static_cast<float>(d) * 90, 0));
            auto& r = die.add<engine::Renderer>();
            r.mesh = "die";
            r.setMaterial(resources.material(materials[d]));
            dice.push_back(&die);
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
    // The ground and the busiest world's scenery around the board, spread to its size as a
    // level does it; `shown` false is the "Hide scenery" setting.
    void addScenery(bool shown) {
        scenery::registerComponents();
        auto fault = engine::loadResourceManifest(
            std::filesystem::path(PEBBLIX_SOURCE_DIR) / "content/resources/worlds.json", resources);
        if (fault) throw std::runtime_error(fault->text());
        auto& ground = world.createObject("Background");
        ground.transform().setPosition({0, -3, 0});
        ground.transform().setLocalScale({200, 1, 200});
        auto& plane = ground.add<engine::Renderer>();
        plane.mesh = "plane";
        plane.castShadows = false; // as the level scene has it
        const char* chosen = std::getenv("PEBBLIX_BENCH_WORLD");
        const std::string name = chosen && *chosen ? chosen : BUSIEST;
        plane.setMaterial(resources.material(name + "/Materials/bg"));
        const engine::SceneObject* preset = resources.templateObject("Environments/" + name);
        if (!preset) throw std::runtime_error("no environment \"" + name + "\"");
        auto& environment = world.instantiate(*preset);
        const float middle = (SIZE - 1) / 2.0f, spread = (middle + 0.75f) / 3.75f;
        environment.transform().setPosition({middle, -3, middle});
        environment.transform().setLocalScale({spread, spread, spread});
        environment.setActive(shown);
    }
    // Fish, shafts, birds, a figure, buoys and a pinwheel: every scenery behaviour at once.
    // PEBBLIX_BENCH_WORLD=Frost (or any world) measures that world's surroundings instead.
    static constexpr const char* BUSIEST = "Lagoon";
    // A die mid-roll: tipping over its edge, as it does for a quarter second per move.
    void rollFirstDie(int frame) {
        float angle = static_cast<float>(frame % 30) * 3.0f;
        dice[0]->transform().setRotation(Quat::euler(angle, 0, 0));
    }
};

std::unique_ptr<platform::OffscreenRenderer> openRenderer(benchmark::State& state, int msaa) {
    auto cache = std::filesystem::temp_directory_path() / "pebblix-bench-mesa-cache";
    std::filesystem::create_directories(cache);
    setenv("MESA_SHADER_CACHE_DIR", cache.c_str(), 1);
    platform::gl::GlRenderer::Settings settings;
    settings.msaaSamples = msaa;
    std::string error;
    auto renderer = platform::OffscreenRenderer::open(1280, 720, settings, &error);
    if (!renderer) state.SkipWithError(error.c_str());
    return renderer;
}

void reportFrames(benchmark::State& state, std::vector<double> frameMs,
                  const platform::gl::FrameStats& stats) {
    if (frameMs.empty()) return;
    std::sort(frameMs.begin(), frameMs.end());
    double mean =
        std::accumulate(frameMs.begin(), frameMs.end(), 0.0) / static_cast<double>(frameMs.size());
    auto at = [&](double fraction) {
        auto index = static_cast<size_t>(fraction * static_cast<double>(frameMs.size() - 1));
        return frameMs[index];
    };
    state.counters["mean_ms"] = mean;
    state.counters["p50_ms"] = at(0.5);
    state.counters["p10_ms"] = at(0.1); // on a shared machine, the nearest to the work alone
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = frameMs.back();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["shadow_draw_calls"] = stats.shadowDrawCalls;
    state.counters["instances"] = stats.instances;
    const char* threads = std::getenv("LP_NUM_THREADS");
    state.SetLabel(std::string("llvmpipe threads: ") + (threads ? threads : "default"));
}

// Every frame timed on its own, from the start of render to the rasteriser finishing and the
// first pixel read back, so that queued work cannot hide in the next frame.
void frameTimes(benchmark::State& state) {
    auto renderer = openRenderer(state, static_cast<int>(state.range(0)));
    if (!renderer) return;
    FullBoard board;
    board.world.findComponent<engine::Light>()->shadows = state.range(1) != 0;
    const bool rolling = state.range(2) != 0;
    const auto scenery = state.range(3); // 0 bare, 1 shown, 2 hidden
    try {
        if (scenery != 0) board.addScenery(scenery == 1);
    } catch (const std::exception& fault) {
        state.SkipWithError(fault.what());
        return;
    }
    renderer->render(board.world); // warm up: textures, meshes, targets
    glFinish();
    std::vector<double> frameMs;
    frameMs.reserve(static_cast<size_t>(state.max_iterations));
    int frame = 0;
    for (auto _ : state) {
        if (rolling) board.rollFirstDie(frame);
        ++frame;
        auto start = std::chrono::steady_clock::now();
        if (scenery != 0) board.world.step(1.0f / 60); // the scenery's own motion
        renderer->render(board.world);
        std::uint8_t pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        glFinish();
        auto end = std::chrono::steady_clock::now();
        double ms = std::chrono::duration<double, std::milli>(end - start).count();
        frameMs.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
        benchmark::DoNotOptimize(pixel);
    }
    reportFrames(state, std::move(frameMs), renderer->renderer().stats());
    // To look at what was measured: PEBBLIX_BENCH_IMAGES=folder.
    if (const char* dir = std::getenv("PEBBLIX_BENCH_IMAGES"))
        platform::gl::ImageFile::writePng(std::string(dir) + "/frame-msaa" +
                                              std::to_string(state.range(0)) + "-shadows" +
                                              std::to_string(state.range(1)) + "-rolling" +
                                              std::to_string(state.range(2)) + "-scenery" +
                                              std::to_string(state.range(3)) + ".png",
                                          renderer->readFrame(), nullptr);
}
// Arguments: multisampling (0: the default on software GL), whether the sun casts shadows,
// whether a die is rolling (its instance data changes every frame), and the scenery (0 none,
// 1 the busiest world's, 2 the same hidden).
BENCHMARK(frameTimes)
    ->Args({0, 1, 0, 0})
    ->Args({0, 1, 1, 0})
    ->Args({0, 0, 0, 0})
    ->Args({4, 1, 0, 0})
    ->Args({0, 1, 1, 1})
    ->Args({0, 1, 1, 2})
    ->ArgNames({"msaa", "shadows", "rolling", "scenery"})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace
