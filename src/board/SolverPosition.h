// SolverPosition: reads a level at rest the way the solver describes a position, for hints.
#pragma once

#include "solver/Rules.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace board {

class SolverPosition {
public:
    // `dice` in the level's order (its `_dice`, which is the level file's order); `levelRoot`
    // is the object whose direct children are the tiles. Every die's cell, orientation,
    // `CurrentDirection` and `initialMove`; every tile's cell, kind, whether it has crumbled
    // (its collider is off, so no ray finds it) and its `didComplete`. Read only at rest:
    // while a die turns its cell and faces are not whole.
    static pebblix::RestingState read(const engine::SceneObject& levelRoot,
                                      const std::vector<engine::SceneObject*>& dice);
};

} // namespace board
