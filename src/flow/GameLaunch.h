// GameLaunch: what the app calls to run the game's scenes instead of a demo.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Resources;
class World;
} // namespace engine

namespace flow {

struct GameLaunchOptions {
    std::filesystem::path contentFolder{}; // holds resources/, levels/ and scenes/
    std::optional<int> level{};            // --level N: straight into level N, past the title
    // --level-file FILE: this file is played in place of level 1, straight away. The app keeps
    // progress in memory for such a run, so trying a level out never touches the save file.
    std::optional<std::filesystem::path> levelFile{};
    // The platform's own looks (e.g. the renderer's pictures), added once the content's
    // resources are in and before any scene or level is built from them.
    std::function<void(engine::Resources&)> addPlatformLooks{};
};

// Registers every game behaviour by name. Idempotent.
void registerGameComponents();

// Registers the game's components, resources and scenes with `world` and starts it: at the
// bootstrap scene, or in the asked level. The platform's built-in materials go in afterwards
// (they keep the paths the content registered). False with `error` set when the content is damaged
// or the level is outside 1..120; nothing of the player's is touched then.
bool launchGame(engine::World& world, engine::Resources& resources,
                const GameLaunchOptions& options, std::string* error);

} // namespace flow
