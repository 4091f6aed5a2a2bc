// DemoScene: a small lit board built in code — tiles of every kind, two dice, a camera, a title.
#pragma once

namespace engine {
class World;
class Resources;
} // namespace engine

namespace app {

class DemoScene {
public:
    static constexpr int SIZE = 6; // cells along each side

    // Adds the demo's materials and sound to `resources` and builds the scene in `world`.
    static void build(engine::World& world, engine::Resources& resources);
};

} // namespace app
