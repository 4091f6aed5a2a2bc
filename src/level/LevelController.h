// LevelController: one level's state on its root — its dice and goal tiles, moves and completion.
//
// Built so far: activation (gathering the level's parts) and the end of a move. The intro, the
// per-frame goal test and completion, move counting, undo and reset join this class later.
#pragma once

#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}
namespace audio {
class MusicController;
}
namespace flow {
class Configuration;
}

namespace level {

class LevelController : public engine::Behaviour {
public:
    std::string levelName;            // content: shown as "level " + levelName
    std::string theme = "Default";    // content: resource folder of the level's look
    bool isMoving = false;            // a move is under way; input starts no roll
    bool isPaused = true;             // input is blocked
    std::int32_t idealMoveNumber = 0; // content
    std::int32_t TotalGoals = 0;
    bool didComplete = false;
    std::vector<std::int32_t> levelsToUnlock; // content: indexes into the score table
    bool willOpenLevelSelect = false;         // content
    std::int32_t MoveCount = 0;
    std::int32_t MoverCounter = 0; // always -MoveCount
    float endCount = 0;
    float curRotation = 0;
    float nextRotation = 0;
    bool finishedIntro = false;
    bool finishedIntro2 = false;
    bool isDone = false;
    bool willShowMobileTutorial = false;
    engine::SceneObject* canvas = nullptr; // the game's interface root
    engine::SceneObject* environment = nullptr;
    engine::SceneObject* tutorial = nullptr;
    engine::SceneObject* mobileTutorial = nullptr;
    audio::MusicController* musicController = nullptr;
    std::vector<engine::SceneObject*> _goalTiles;
    std::vector<engine::SceneObject*> _dice;
    // _movement, the undo snapshots, takes its place here with undo.
    flow::Configuration* config = nullptr;

    // Restarts the level from its intro; runs at every activation.
    void FullReset();
    // A roll or slide has ended: the move is over for the level, and every die re-checks
    // the tile it stands on.
    void finishMove();

    void onActivate() override;
    void declareFields(engine::Fields& f) override;

private:
    void WakeUp();
    void applyBackground();
    engine::SceneObject* findInterfaceRoot() const;
};

} // namespace level
