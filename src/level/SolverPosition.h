// SolverPosition: the level in play as the solver sees it — its board and its resting position.
#pragma once

#include "leveldata/LevelData.h"
#include "solver/Rules.h"

namespace engine {
class SceneObject;
}

namespace level {

// The level's tiles (by their places at start) and dice (kinds, where they stand now), read
// from the level root's children, for building the solver's board.
pebblix::LevelData boardData(const engine::SceneObject& levelRoot);

// Where every die rests and how it lies, which tiles have crumbled and which goals are met.
// Dice in child order, which is the file's order.
pebblix::RestingState restingState(const engine::SceneObject& levelRoot);

} // namespace level
