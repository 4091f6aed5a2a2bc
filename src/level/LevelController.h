// LevelController: one level's state on its root — its dice and goal tiles, the intro, moves,
// goals and completion, undo snapshots and resets.
#pragma once

#include "engine/scene/Behaviour.h"
#include "input/RollDirection.h"
#include "level/Movement.h"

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

// One counted move as the player made it: which die was asked to roll which way.
struct PlayedMove {
    engine::SceneObject* die = nullptr; // null when the caller did not say
    input::RollDirection direction = input::RollDirection::Forward;
};

// Everything a restart takes away, kept so that Undo can bring it back.
struct RestartPoint {
    Movement pose; // the dice and tiles as they stood
    std::vector<Movement> snapshots;
    std::vector<PlayedMove> played;
    std::int32_t moveCount = 0;
    std::int32_t selectedDie = 0;
};

class LevelController : public engine::Behaviour {
public:
    // Intro and completion timing.
    static constexpr float SPIN_DEGREES_PER_SECOND = 10;
    static constexpr float TURN_BACK_PER_FRAME = 0.1f;
    static constexpr float DROP_PER_FRAME = 0.5f;
    static constexpr float END_WINDOW_DEGREES = 1;
    static constexpr float HINT_FADE_PER_FRAME = 0.1f;
    static constexpr float RESULTS_AFTER_SECONDS = 5;
    static constexpr float LIFT_HEIGHT = 50;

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
    std::int32_t MoverCounter = 0; // always -MoveCount; the saved score comes from it
    float endCount = 0;            // seconds solved; never reset while the scene lives
    float curRotation = 0;
    float nextRotation = 0;
    bool finishedIntro = false;
    bool finishedIntro2 = false; // the slow spin is over
    bool isDone = false;         // the results step has run
    bool willShowMobileTutorial = false;
    engine::SceneObject* canvas = nullptr; // the game's interface root
    engine::SceneObject* environment = nullptr;
    engine::SceneObject* tutorial = nullptr;
    engine::SceneObject* mobileTutorial = nullptr; // the touch-control hint image
    audio::MusicController* musicController = nullptr;
    std::vector<engine::SceneObject*> _goalTiles;
    std::vector<engine::SceneObject*> _dice;
    std::vector<Movement> _movement; // undo snapshots, newest at the back
    flow::Configuration* config = nullptr;
    // Beside the undo snapshots: the moves they belong to, the undone moves Redo replays (the
    // next one at the back) and the positions restarts took away (the latest at the back).
    std::vector<PlayedMove> _played;
    std::vector<PlayedMove> _redo;
    std::vector<RestartPoint> _restarts;

    // Restarts the level from its intro; runs at every activation.
    void FullReset();
    // Puts every die and tile back to its start and clears the counters.
    void Reset();
    // Takes back the newest move; ignored during a move, while paused or with none to take.
    // With no move left since a restart, it brings back the position the restart took away.
    // Refused on a solved level, so that the solve is recorded and stays whole.
    void UndoMove();
    // Plays the newest undone move again, as it was played; false when there is none to redo
    // or the level takes no input now.
    bool RedoMove();
    // The reset button: restarts from the intro and keeps the position before it for Undo.
    // Refused (false) while a solve waits for its results.
    bool Restart();
    // The results panel's "Watch my solution": the level starts again and plays the moves of
    // the solve just made by itself, one after another. False when there is nothing to show.
    bool WatchSolution();
    bool canWatchSolution() const;
    bool isWatching() const { return watchNext_ < _watching.size(); }
    // Solved, and the results are not in yet: undo and restart wait for them.
    bool solvePending() const { return didComplete && !isDone; }
    bool canUndo() const;
    bool canRedo() const;
    // A roll has started: records the undo snapshot and counts the move.
    void incrementMove();
    // The same, from an input that says which die rolls which way.
    void incrementMove(const PlayedMove& move);
    // A roll or slide has ended: the move is over for the level, and every die re-checks
    // the tile it stands on.
    void finishMove();
    std::int32_t getMoveCount() const { return MoveCount; }
    // Re-applies the stored colour-blind setting to the background and the tiles.
    void ToggleColourblind();

    void onActivate() override;
    void onDeactivate() override;
    void onQuit() override;
    void update() override;
    void declareFields(engine::Fields& f) override;

private:
    void WakeUp();
    bool CheckGoals() const;
    void countSolve();
    void introStep();
    void endIntro();
    void completionStep();
    void resultsStep();
    // The score keeper's part of the results: the solve and the levels it opens.
    bool recordSolve();
    // The level is left or the game ends before the results came in: the solve still counts.
    void recordPendingSolve();
    // The solve is kept on disk in the frame it happens, not when the results come in
    // seconds later, so that a game killed meanwhile still has it; and whether it opened a
    // level, for the results panel.
    bool solveRecorded_ = false;
    bool solveOpenedLevel_ = false;
    void keepSolve();
    bool undoRestart();
    void restorePose(const Movement& pose);
    bool redoing_ = false;
    void watchStep();
    bool diceAtRest() const;
    std::vector<PlayedMove> _watching;
    size_t watchNext_ = 0;
    void hintFade();
    void applyBackground();
    engine::SceneObject* findInterfaceRoot() const;
};

} // namespace level
