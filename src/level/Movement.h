// Movement: one undo snapshot — every die's local pose and every tile's world position.
#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace level {

struct Movement {
    std::vector<engine::SceneObject*> dice; // the level root's dice, in child order
    std::vector<engine::Vec3> dicePosition; // local to the level root
    std::vector<engine::Quat> diceRotation; // local to the level root
    std::vector<engine::SceneObject*> tile; // the level root's tiles, in child order
    std::vector<engine::Vec3> tilePosition; // world

    // The snapshot of the direct children of `levelRoot` as they stand now.
    static Movement record(const engine::SceneObject& levelRoot);
};

} // namespace level
