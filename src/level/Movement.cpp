// Taking an undo snapshot of a level's dice and tiles.
#include "level/Movement.h"

#include "board/DiceCheck.h"
#include "board/Tile.h"
#include "engine/scene/SceneObject.h"

namespace level {

// Walks the level root's direct children once and appends to parallel lists, so entry i of dice,
// dicePosition and diceRotation describes one child, as do tile and tilePosition. The pointers are
// borrowed: a snapshot is usable only while those children live.
Movement Movement::record(const engine::SceneObject& levelRoot) {
    Movement m;
    for (size_t i = 0; i < levelRoot.childCount(); ++i) {
        engine::SceneObject& child = levelRoot.child(i);
        if (child.get<board::DiceCheck>()) {
            m.dice.push_back(&child);
            m.dicePosition.push_back(child.transform().localPosition());
            m.diceRotation.push_back(child.transform().localRotation());
        }
        if (child.get<board::Tile>()) {
            m.tile.push_back(&child);
            m.tilePosition.push_back(child.transform().position());
        }
    }
    return m;
}

} // namespace level
