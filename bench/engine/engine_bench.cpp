// Baselines for the engine: a ray query against a board's worth of colliders, and a frame
// of many behaviours with routines.
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

class Spinner : public Behaviour {
public:
    float angle = 0;
    void update() override { angle += world().deltaTime() * 90; }
    Routine drift() {
        for (;;) {
            transform().setLocalPosition(transform().localPosition() + Vec3{0.001f, 0, 0});
            co_await nextFrame();
        }
    }
};

void RayAgainst500Colliders(benchmark::State& state) {
    World world;
    // A 25 x 20 board of tiles below the ray's path.
    for (int x = 0; x < 25; ++x)
        for (int z = 0; z < 20; ++z) {
            SceneObject& tile = world.createObject("tile");
            tile.transform().setPosition(
                {static_cast<float>(x - 12), -1, static_cast<float>(z - 10)});
            tile.add<Collider>();
        }
    float x = 0;
    for (auto _ : state) {
        auto hit = world.physics().raycast({x, 0, 0}, {0, -1, 0});
        benchmark::DoNotOptimize(hit);
        x = x > 10 ? -10 : x + 1;
    }
}
BENCHMARK(RayAgainst500Colliders);

void FrameOf1000Behaviours(benchmark::State& state) {
    World world;
    for (int i = 0; i < 1000; ++i) {
        Spinner& s = world.createObject("spinner").add<Spinner>();
        if (i % 10 == 0) s.startRoutine(s.drift());
    }
    for (auto _ : state) world.step(1.0f / 60.0f);
}
BENCHMARK(FrameOf1000Behaviours);

} // namespace
