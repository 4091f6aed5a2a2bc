// RollRequest: asks a die for one of its four rolls and tells its level, as every input does.
#pragma once

#include "board/RollCube.h"
#include "input/RollDirection.h"
#include "level/LevelController.h"

namespace input {

// Stores the die's answer in the level's isMoving and counts a roll that started, telling the
// level which die went which way (for redo and for watching a solution again).
inline bool requestRoll(board::RollCube& die, RollDirection direction,
                        level::LevelController& level) {
    bool started = false;
    switch (direction) {
    case RollDirection::Forward:
        started = die.RollForward();
        break;
    case RollDirection::Backward:
        started = die.RollBackward();
        break;
    case RollDirection::Left:
        started = die.RollLeft();
        break;
    case RollDirection::Right:
        started = die.RollRight();
        break;
    }
    level.isMoving = started;
    if (started) level.incrementMove({&die.object(), direction});
    return started;
}

} // namespace input
