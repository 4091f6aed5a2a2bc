// GameScenes: the game's content — resources, level templates and the three scenes in build
// order: "Bootstrap" (index 0), "Title" and "MainGame".
#pragma once

#include "engine/content/ContentError.h"

#include <filesystem>
#include <optional>

namespace engine {
class Resources;
class SceneObject;
class World;
} // namespace engine

namespace flow {

struct GameContent {
    std::filesystem::path resourcesFolder; // resource manifests (*.json)
    std::filesystem::path levelsFolder;    // LevelNNN.level files
    std::filesystem::path scenesFolder;    // Bootstrap.json, Title.json, MainGame.json

    // The usual layout under one content folder.
    static GameContent inFolder(const std::filesystem::path& contentFolder);
};

// The scene names, in build order.
inline constexpr const char* BOOTSTRAP_SCENE = "Bootstrap";
inline constexpr const char* TITLE_SCENE = "Title";
inline constexpr const char* MAIN_GAME_SCENE = "MainGame";
inline constexpr const char* LEVEL_SELECT_SCENE = "LevelSelect";

// Registers the manifests, every level file as "Levels/LevelNNN" and the title music. Must run
// before the bootstrap scene: the score keeper reads the level templates when it is made.
std::optional<engine::ContentError> loadGameResources(const GameContent& content,
                                                      engine::Resources& resources);

// Reads and checks the three scene files, then registers them with `world` in build order.
// A damaged file registers nothing and is reported.
std::optional<engine::ContentError> registerGameScenes(engine::World& world,
                                                       const GameContent& content);

// Puts an inactive copy of every registered level template under `levels`, in level order.
// Returns how many were added.
int addLevelRoots(engine::SceneObject& levels, const engine::Resources& resources);

// Starts a run: the bootstrap scene now, which goes on to the title by itself.
void startGame(engine::World& world);
// Starts a run straight in level `level`, skipping the title; false (nothing started) for a
// number outside 1..120.
bool startGameAtLevel(engine::World& world, int level);

} // namespace flow
