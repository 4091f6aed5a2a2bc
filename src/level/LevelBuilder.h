// LevelBuilder: turns a level file's data into the level root subtree the game plays.
//
// The root is named like the file ("Level001"), tagged "GameController", and carries
// LevelController, ButtonControls and SwipeController. Its direct children are the tiles (row
// by row, as the file lists them) and then the dice in file order, so the first die of the file
// is the one selected at start; then the optional "Environment", "Tutorial" and "Canvas".
#pragma once

#include "engine/math/Quat.h"
#include "leveldata/LevelData.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class Resources;
class SceneObject;
} // namespace engine

namespace level {

// A detached level root; `resources` (optional) resolves the tutorial pictures and the
// dice's landing click.
std::unique_ptr<engine::SceneObject> buildLevel(const pebblix::LevelData& data,
                                                const std::string& name,
                                                const engine::Resources* resources = nullptr);

// The die's rotation for an orientation given by its upper and forward faces.
engine::Quat dieRotation(pebblix::DieOrientation orientation);

// Registers every level file of `folder` as the template "Levels/<file name>", built on first
// use. A file that does not parse gives no template and says why on stderr. Returns how many
// files were registered.
int registerLevelTemplates(const std::filesystem::path& folder, engine::Resources& resources);

} // namespace level
