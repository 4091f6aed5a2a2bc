// SolverPosition: dice by their faces and flags, tiles by their colliders and goal state.
#include "board/SolverPosition.h"

#include "board/DiceCheck.h"
#include "board/RollCube.h"
#include "board/Tile.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace board {

namespace {

// Turns the scene's dice and tiles into a RestingState of whole cells, faces and flags.
// Coordinates are rounded to the nearest whole number, so 2.9999 becomes 3 where a plain cast
// would give 2. The dice are read first, then the tiles, whose goals decide the solved flag.
int whole(float v) { return static_cast<int>(std::lround(v)); }

// Z is tested before x, so a diagonal counts as forward or backward. A zero vector, as
// clearDirection leaves it, gives NONE.
pebblix::Direction directionOf(engine::Vec3 v) {
    if (whole(v.z) > 0) return pebblix::Direction::FORWARD;
    if (whole(v.z) < 0) return pebblix::Direction::BACKWARD;
    if (whole(v.x) < 0) return pebblix::Direction::LEFT;
    if (whole(v.x) > 0) return pebblix::Direction::RIGHT;
    return pebblix::Direction::NONE;
}

} // namespace

pebblix::RestingState SolverPosition::read(const engine::SceneObject& levelRoot,
                                           const std::vector<engine::SceneObject*>& dice) {
    pebblix::RestingState rest;
    for (const engine::SceneObject* die : dice) {
        pebblix::RestingState::Die d;
        const engine::Vec3 p = die->transform().position();
        d.x = whole(p.x);
        d.z = whole(p.z);
        if (const auto* faces = die->get<DiceCheck>()) {
            d.orientation = {faces->GetNumber({0, 1, 0}, 30), faces->GetNumber({0, 0, 1}, 30)};
            d.topFace = d.orientation.up;
        }
        if (const auto* cube = die->get<RollCube>()) {
            d.currentDirection = directionOf(cube->CurrentDirection);
            d.initialMove = cube->initialMove;
        }
        // Added even when a component is absent, so an entry keeps the index its die has in the
        // input.
        rest.dice.push_back(d);
    }
    // Holds until an incomplete goal is met, so a level without goals reads as solved.
    bool solved = true;
    for (std::size_t i = 0; i < levelRoot.childCount(); ++i) {
        const engine::SceneObject& child = levelRoot.child(i);
        const auto* tile = child.get<Tile>();
        if (!tile) continue;
        pebblix::RestingState::Tile t;
        // A crumbled tile falls away from its cell; where it was placed is its cell.
        t.x = whole(tile->originalPosition.x);
        t.z = whole(tile->originalPosition.z);
        t.type = static_cast<pebblix::TYPE>(tile->TileType);
        const auto* collider = child.get<engine::Collider>();
        // The collider is asked instead of isDestroyed, which stays set after Tile::Reset while
        // the collider is switched back on.
        t.crumbled = collider != nullptr && !collider->enabled();
        // Worked out from TileType, since isGoal is not set until Tile::update has run.
        const bool goal =
            tile->TileType >= pebblix::TYPE::ONE && tile->TileType <= pebblix::TYPE::SIX;
        t.completed = goal && tile->didComplete;
        if (goal && !t.completed) solved = false;
        rest.tiles.push_back(t);
    }
    rest.solved = solved;
    return rest;
}

} // namespace board
