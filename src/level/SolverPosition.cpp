// Reading the level's dice and tiles into the solver's terms.
#include "level/SolverPosition.h"

#include "board/DiceCheck.h"
#include "board/RollCube.h"
#include "board/Tile.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace level {

namespace {

// Turns the scene's floats into whole-number cells, face numbers and enum values, in two walks
// over the level root's direct children that share the same helpers. One walk gives the board, the
// other the resting state; both append in child order, so die i means the same die in each. Tile
// cells come from originalPosition, not the transform, so a tile that has moved keeps its cell.
// Rounding to the nearest absorbs float drift: 2.9997 becomes 3, where a plain cast gives 2.
int cell(float v) { return static_cast<int>(std::lround(v)); }

// The DiceCheck pointer is used without a test, so call this only for a child that has one, as
// both callers do.
pebblix::DieOrientation orientationOf(const engine::SceneObject& die) {
    auto* check = die.get<board::DiceCheck>();
    pebblix::DieOrientation o;
    o.up = check->GetNumber({0, 1, 0}, 30);
    o.forward = check->GetNumber({0, 0, 1}, 30);
    return o;
}

// z is tested before x, so a diagonal such as (0.7, 0, 0.7) gives FORWARD. A vector with no x or z
// part beyond half a unit, such as zero, gives NONE.
pebblix::Direction directionOf(engine::Vec3 d) {
    if (d.z > 0.5f) return pebblix::Direction::FORWARD;
    if (d.z < -0.5f) return pebblix::Direction::BACKWARD;
    if (d.x < -0.5f) return pebblix::Direction::LEFT;
    if (d.x > 0.5f) return pebblix::Direction::RIGHT;
    return pebblix::Direction::NONE;
}

// A crumbled tile has lost its collider; Reset and undo give it back.
bool crumbled(const engine::SceneObject& tile) {
    auto* collider = tile.get<engine::Collider>();
    return collider && !collider->enabled();
}

} // namespace

pebblix::LevelData boardData(const engine::SceneObject& levelRoot) {
    pebblix::LevelData data;
    for (size_t i = 0; i < levelRoot.childCount(); ++i) {
        const engine::SceneObject& child = levelRoot.child(i);
        if (auto* tile = child.get<board::Tile>())
            data.tiles.push_back({cell(tile->originalPosition.x), cell(tile->originalPosition.z),
                                  static_cast<pebblix::TYPE>(tile->TileType)});
        if (child.get<board::DiceCheck>()) {
            auto* cube = child.get<board::RollCube>();
            engine::Vec3 p = child.transform().localPosition();
            pebblix::DiePlacement die;
            // A die without a RollCube counts as Normal and keeps the default speed of
            // DiePlacement.
            die.kind = cube ? cube->diceType : pebblix::DiceType::Normal;
            die.x = cell(p.x);
            die.z = cell(p.z);
            die.orientation = orientationOf(child);
            if (cube) die.speed = cube->Speed;
            data.dice.push_back(die);
        }
    }
    return data;
}

pebblix::RestingState restingState(const engine::SceneObject& levelRoot) {
    pebblix::RestingState rest;
    // Cleared only by an incomplete tile of type ONE to SIX, so a level with no such tile counts
    // as solved.
    bool solved = true;
    for (size_t i = 0; i < levelRoot.childCount(); ++i) {
        const engine::SceneObject& child = levelRoot.child(i);
        if (auto* tile = child.get<board::Tile>()) {
            pebblix::RestingState::Tile t;
            t.x = cell(tile->originalPosition.x);
            t.z = cell(tile->originalPosition.z);
            t.type = static_cast<pebblix::TYPE>(tile->TileType);
            t.crumbled = crumbled(child);
            t.completed = tile->isGoal && tile->didComplete;
            if (t.type >= pebblix::TYPE::ONE && t.type <= pebblix::TYPE::SIX && !tile->didComplete)
                solved = false;
            rest.tiles.push_back(t);
        }
        if (child.get<board::DiceCheck>()) {
            auto* cube = child.get<board::RollCube>();
            engine::Vec3 p = child.transform().localPosition();
            pebblix::RestingState::Die d;
            d.x = cell(p.x);
            d.z = cell(p.z);
            d.orientation = orientationOf(child);
            d.topFace = d.orientation.up;
            if (cube) {
                d.currentDirection = directionOf(cube->CurrentDirection);
                d.initialMove = cube->initialMove;
            }
            rest.dice.push_back(d);
        }
    }
    rest.solved = solved;
    return rest;
}

} // namespace level
