// A level's life: activation, the intro, moves and goals, completion and results, undo, reset.
#include "level/LevelController.h"

#include "audio/MusicController.h"
#include "board/DiceCheck.h"
#include "board/RollCube.h"
#include "board/Tile.h"
#include "engine/content/PrefsStore.h"
#include "engine/content/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "engine/ui/UiImage.h"
#include "flow/Configuration.h"
#include "flow/ScoreKeeper.h"
#include "input/ButtonControls.h"
#include "input/RollRequest.h"
#include "level/Rating.h"
#include "ui/TutorialHelper.h"
#include "ui/UIController.h"

#include <algorithm>

namespace level {

using engine::Vec3;

void LevelController::onActivate() { FullReset(); }

void LevelController::onDeactivate() { recordPendingSolve(); }

void LevelController::onQuit() { recordPendingSolve(); }

// --- activation --------------------------------------------------------------------------

void LevelController::FullReset() {
    if (didComplete) Reset();
    finishedIntro = false;
    finishedIntro2 = false;
    isPaused = true;
    if (auto* helper = tutorial ? tutorial->get<ui::TutorialHelper>() : nullptr) helper->hide();
    _dice.clear();
    _goalTiles.clear();
    _movement.clear();
    _played.clear();
    _redo.clear();
    _restarts.clear();
    _watching.clear();
    watchNext_ = 0;
    WakeUp();
}

engine::SceneObject* LevelController::findInterfaceRoot() const {
    // A level may have its own "Canvas" child (the touch hint), so the interface root is told
    // by its UIController; without one, any "Canvas" outside this level will do.
    engine::SceneObject* withController = nullptr;
    engine::SceneObject* outside = nullptr;
    world().forEachActive([&](engine::SceneObject& o) {
        if (withController || o.name() != "Canvas") return;
        if (o.get<ui::UIController>()) {
            withController = &o;
            return;
        }
        for (engine::SceneObject* p = &o; p; p = p->parent())
            if (p == &object()) return;
        if (!outside) outside = &o;
    });
    return withController ? withController : outside;
}

void LevelController::WakeUp() {
    isDone = false;
    solveRecorded_ = false;
    if (!canvas) canvas = findInterfaceRoot();
    engine::SceneObject* controller = world().find("_MainGameController");
    if (!musicController && controller) musicController = controller->get<audio::MusicController>();
    if (!config && controller) config = controller->get<flow::Configuration>();
    if (canvas) canvas->setActive(false);

    for (size_t i = 0; i < object().childCount(); ++i) {
        engine::SceneObject& child = object().child(i);
        if (child.get<board::DiceCheck>()) {
            Vec3 p = child.transform().position();
            child.transform().setPosition({p.x, LIFT_HEIGHT, p.z});
            if (auto* die = child.get<board::RollCube>()) die->isActive = false;
            _dice.push_back(&child);
        }
        if (auto* tile = child.get<board::Tile>())
            if (tile->TileType >= 1 && tile->TileType <= 6) _goalTiles.push_back(&child);
        if (child.name() == "Environment") environment = &child;
        if (child.name() == "Tutorial") {
            world().log().info("found");
            tutorial = &child;
        }
        if (child.name() == "Canvas" && child.childCount() > 0) {
            mobileTutorial = &child.child(0);
            if (auto* image = mobileTutorial->get<engine::UiImage>())
                image->color = engine::Rgba(1, 1, 1, 0);
        }
    }
    TotalGoals = static_cast<std::int32_t>(_goalTiles.size());
    applyBackground();
}

void LevelController::ToggleColourblind() {
    bool colourblind = world().prefs().getInt("colourblind", 0) == 1;
    world().log().info(std::string("Is CB? ") + (colourblind ? "True" : "False"));
    applyBackground();
    for (size_t i = 0; i < object().childCount(); ++i)
        if (auto* tile = object().child(i).get<board::Tile>()) tile->SetTile(tile->TileType);
}

void LevelController::applyBackground() {
    bool colourblind = world().prefs().getInt("colourblind", 0) == 1;
    std::string path = colourblind ? "Default/Materials/bg" : theme + "/Materials/bg";
    engine::SceneObject* background = world().find("Background");
    if (auto* renderer = background ? background->get<engine::Renderer>() : nullptr)
        renderer->setMaterial(world().resources().material(path));
}

// --- the frame ---------------------------------------------------------------------------

void LevelController::update() {
    // Colour-blind mode shows the board on its plain ground: scenery left standing there would
    // float in a void.
    if (environment && config)
        environment->setActive(!config->hideEnv && world().prefs().getInt("colourblind", 0) != 1);
    if (isMoving && musicController) musicController->StartSwapping();
    if (isWatching()) watchStep();
    if (!finishedIntro)
        introStep();
    else if (CheckGoals())
        completionStep();
    hintFade();
    // Only a move under way can bring the dice to rest in this frame's routines.
    if (isMoving && finishedIntro && !didComplete) world().afterRoutines([this] { countSolve(); });
}

void LevelController::countSolve() {
    // The dice come to rest inside their routines, after this frame's input was read: the
    // solve is counted now, so no key of the next frame can undo or roll it away first. The
    // celebration itself starts with the next frame's step, as before.
    if (!isActiveAndEnabled() || !finishedIntro || didComplete || !CheckGoals()) return;
    didComplete = true;
    keepSolve(); // on disk at once: a game killed during the celebration still has it
}

void LevelController::introStep() {
    animating();
    engine::Transform& t = transform();
    if (!finishedIntro2) {
        curRotation = t.eulerAngles().y + SPIN_DEGREES_PER_SECOND * world().deltaTime();
        t.setEulerAngles({0, curRotation, 0});
        if (world().input().anyKeyDown()) {
            finishedIntro2 = true;
            // Always back to yaw 0. The yaw read back lies in 0..360, so turning towards 0
            // always reaches the end window; a press in the frame the spin passes 360 finds
            // the level just past 0 and ends the intro in the next frame.
            nextRotation = 0;
        }
        return;
    }
    Vec3 old = t.eulerAngles();
    Vec3 target{0, nextRotation, 0};
    t.setEulerAngles(old + (target - old) * TURN_BACK_PER_FRAME);
    for (engine::SceneObject* die : _dice) {
        Vec3 p = die->transform().position();
        Vec3 floor{p.x, 0, p.z};
        die->transform().setPosition(p + (floor - p) * DROP_PER_FRAME);
    }
    float yaw = t.eulerAngles().y;
    if (yaw >= -END_WINDOW_DEGREES && yaw <= END_WINDOW_DEGREES) endIntro();
}

void LevelController::endIntro() {
    transform().setEulerAngles({0, 0, 0});
    // Every die lands, taking its tile, before any tile acts on one. Otherwise a die pushed by
    // its tile could enter the cell of a die not yet checked (two dice on one cell, the tile
    // freed when either leaves), and a die still dropping would be missed by the shelter ray
    // or not, depending on how long the player let the intro spin.
    for (size_t i = 0; i < object().childCount(); ++i) {
        engine::SceneObject& child = object().child(i);
        if (!child.get<board::DiceCheck>()) continue;
        if (auto* die = child.get<board::RollCube>()) die->CheckBelow(false);
    }
    for (size_t i = 0; i < object().childCount(); ++i) {
        engine::SceneObject& child = object().child(i);
        if (!child.get<board::DiceCheck>()) continue;
        if (auto* die = child.get<board::RollCube>()) {
            die->CheckBelow(true);
            die->isActive = true;
        }
    }
    isPaused = false;
    finishedIntro = true;
    if (canvas) canvas->setActive(true);
    // The banner teaches the swipe, which only a touch screen has.
    if (mobileTutorial && world().isPhone()) {
        engine::SceneObject* controller = world().find("_MainGameController");
        auto* keeper = controller ? controller->get<flow::ScoreKeeper>() : nullptr;
        if (keeper && keeper->getScore(object().name()) < 1) willShowMobileTutorial = true;
    }
}

void LevelController::hintFade() {
    auto* image = mobileTutorial ? mobileTutorial->get<engine::UiImage>() : nullptr;
    if (!image) return;
    float a = image->color.a;
    if (a != (willShowMobileTutorial ? 1.0f : 0.0f)) animating();
    a = willShowMobileTutorial ? std::min(a + HINT_FADE_PER_FRAME, 1.0f)
                               : std::max(a - HINT_FADE_PER_FRAME, 0.0f);
    image->color.a = a;
}

bool LevelController::CheckGoals() const {
    std::int32_t satisfied = 0;
    for (engine::SceneObject* goal : _goalTiles)
        if (auto* tile = goal->get<board::Tile>(); tile && tile->didComplete) ++satisfied;
    return satisfied == TotalGoals;
}

void LevelController::completionStep() {
    didComplete = true;
    willShowMobileTutorial = false;
    if (auto* helper = tutorial ? tutorial->get<ui::TutorialHelper>() : nullptr) helper->hide();
    float dt = world().deltaTime();
    // Once the results are up, the tumbling dice are the background to the panel.
    animating(isDone ? engine::Motion::Ambient : engine::Motion::Active);
    for (size_t i = 0; i < object().childCount(); ++i) {
        engine::SceneObject& child = object().child(i);
        if (!child.get<board::DiceCheck>()) continue;
        if (auto* die = child.get<board::RollCube>()) die->isActive = false;
        engine::Transform& t = child.transform();
        t.setEulerAngles(t.eulerAngles() + Vec3{-10 * dt, -45 * dt, -90 * dt});
    }
    if (!isDone) keepSolve();
    endCount += dt;
    if (!isDone && (endCount >= RESULTS_AFTER_SECONDS || world().input().mouseButton(0)))
        resultsStep();
}

bool LevelController::recordSolve() {
    engine::SceneObject* controller = world().find("_MainGameController");
    auto* keeper = controller ? controller->get<flow::ScoreKeeper>() : nullptr;
    if (!keeper) return false;
    keeper->SaveScore(object().name(), -MoverCounter);
    return keeper->UnlockLevels(levelsToUnlock);
}

void LevelController::keepSolve() {
    if (solveRecorded_) return;
    solveRecorded_ = true;
    solveOpenedLevel_ = recordSolve();
}

void LevelController::recordPendingSolve() {
    if (!solvePending()) return;
    // The results were to come in a few seconds; they are kept now, without the panel.
    isDone = true;
    keepSolve();
}

void LevelController::resultsStep() {
    isDone = true;
    const Rating rating = rate(MoveCount, idealMoveNumber);
    keepSolve();
    bool unlocked = solveOpenedLevel_;
    world().log().info(std::string("Unlcok ") + (unlocked ? "True" : "False"));
    if (auto* ui = canvas ? canvas->get<ui::UIController>() : nullptr) {
        if (ui->flasher) ui->flasher->setActive(unlocked);
        ui->showResults(rating, willOpenLevelSelect);
    }
}

// --- moves -------------------------------------------------------------------------------

void LevelController::incrementMove() { incrementMove(PlayedMove{}); }

void LevelController::incrementMove(const PlayedMove& move) {
    if (object().name() == "Level001") willShowMobileTutorial = false;
    _movement.push_back(Movement::record(object()));
    ++MoveCount;
    --MoverCounter;
    // Moves since the last reset only, newest at the back, one per counted move.
    _played.resize(static_cast<size_t>(std::max(MoveCount - 1, 0)));
    _played.push_back(move);
    if (!redoing_) _redo.clear();
}

void LevelController::finishMove() {
    isMoving = false;
    if (musicController) musicController->SwapSong();
    // By index: a check may start slides, never add or remove dice.
    for (size_t i = 0; i < _dice.size(); ++i)
        if (auto* die = _dice[i]->get<board::RollCube>()) die->CheckBelowOnUpdate();
}

// --- undo and reset ----------------------------------------------------------------------

bool LevelController::canUndo() const {
    if (isMoving || isPaused || didComplete) return false;
    return (MoveCount > 0 && !_movement.empty()) || (MoveCount == 0 && !_restarts.empty());
}

bool LevelController::canRedo() const {
    return !isMoving && !isPaused && !didComplete && !_redo.empty() && _redo.back().die;
}

void LevelController::UndoMove() {
    if (isMoving || isPaused) return;
    // A solved level keeps its moves: before its results come in an undo would lose the solve,
    // and after them it would leave a solved board that takes no move, with nothing left for
    // "Watch my solution" to show. Restart or Next leave it.
    if (didComplete) return;
    if (MoveCount == 0 && undoRestart()) return;
    // A level re-entered without a reset keeps its count but not its snapshots (the stack is
    // emptied on every activation), so an empty stack also means nothing to take back.
    if (MoveCount <= 0 || _movement.empty()) return;
    --MoveCount;
    ++MoverCounter;
    Movement m = std::move(_movement.back());
    _movement.pop_back();
    if (_played.size() > static_cast<size_t>(MoveCount)) {
        _redo.push_back(_played.back());
        _played.pop_back();
    }
    for (size_t i = 0; i < m.tile.size(); ++i) {
        auto* tile = m.tile[i]->get<board::Tile>();
        if (tile && m.tile[i]->transform().localPosition().y < -1 && m.tilePosition[i].y == -1)
            tile->Reset();
    }
    restorePose(m);
}

void LevelController::restorePose(const Movement& m) {
    for (size_t i = 0; i < m.dice.size(); ++i) {
        auto* die = m.dice[i]->get<board::RollCube>();
        if (!die) continue;
        die->LeaveTile(true);
        m.dice[i]->transform().setLocalPosition(m.dicePosition[i]);
        m.dice[i]->transform().setLocalRotation(m.diceRotation[i]);
        die->CheckBelow(false);
        die->clearDirection();
    }
}

bool LevelController::RedoMove() {
    if (!canRedo()) return false;
    PlayedMove move = _redo.back();
    auto* die = move.die->get<board::RollCube>();
    if (!die) return false;
    if (auto* controls = object().get<input::ButtonControls>()) controls->clickDice(*move.die);
    redoing_ = true;
    bool started = input::requestRoll(*die, move.direction, *this);
    redoing_ = false;
    if (started) _redo.pop_back();
    return started;
}

bool LevelController::canWatchSolution() const {
    if (!isDone || _played.empty() || isWatching()) return false;
    // A move of unknown origin cannot be shown again.
    return std::all_of(_played.begin(), _played.end(), [](const PlayedMove& m) { return m.die; });
}

bool LevelController::WatchSolution() {
    if (!canWatchSolution()) return false;
    std::vector<PlayedMove> moves = _played;
    Reset();
    FullReset();
    _watching = std::move(moves);
    watchNext_ = 0;
    // No key is needed to end the intro of a solution being shown.
    finishedIntro2 = true;
    nextRotation = 0;
    return true;
}

bool LevelController::diceAtRest() const {
    for (engine::SceneObject* die : _dice) {
        auto* cube = die->get<board::RollCube>();
        if (cube && (cube->isRotating || cube->isSpinning || cube->runningRoutineCount() > 0))
            return false;
    }
    return !isMoving;
}

void LevelController::watchStep() {
    if (!finishedIntro || !diceAtRest()) return;
    // The player watches: their keys and buttons wait until the last move has started.
    isPaused = true;
    const PlayedMove& move = _watching[watchNext_];
    auto* die = move.die->get<board::RollCube>();
    if (auto* controls = object().get<input::ButtonControls>()) controls->clickDice(*move.die);
    if (die) input::requestRoll(*die, move.direction, *this);
    if (++watchNext_ == _watching.size()) {
        _watching.clear();
        watchNext_ = 0;
        isPaused = false;
    }
}

bool LevelController::Restart() {
    if (solvePending()) return false;
    // A restart from a solved level or from the start takes nothing worth bringing back.
    bool keep = !didComplete && MoveCount > 0 && finishedIntro;
    RestartPoint point;
    if (keep) {
        point.pose = Movement::record(object());
        point.snapshots = _movement;
        point.played = _played;
        point.moveCount = MoveCount;
        if (auto* controls = object().get<input::ButtonControls>())
            point.selectedDie = controls->_selectedDice;
    }
    std::vector<RestartPoint> history = std::move(_restarts);
    Reset();
    FullReset();
    _restarts = std::move(history);
    if (keep) _restarts.push_back(std::move(point));
    return true;
}

bool LevelController::undoRestart() {
    if (_restarts.empty()) return false;
    RestartPoint point = std::move(_restarts.back());
    _restarts.pop_back();
    // Tiles that had crumbled before the restart crumble again; every other tile stands.
    for (size_t i = 0; i < point.pose.tile.size(); ++i) {
        auto* tile = point.pose.tile[i]->get<board::Tile>();
        bool fellBefore = point.pose.tilePosition[i].y < -1;
        bool standsNow = point.pose.tile[i]->transform().localPosition().y >= -1;
        if (!tile || !fellBefore || !standsNow) continue;
        tile->LeaveTile(true, false);
        point.pose.tile[i]->transform().setPosition(point.pose.tilePosition[i]);
    }
    restorePose(point.pose);
    _movement = std::move(point.snapshots);
    _played = std::move(point.played);
    _redo.clear();
    MoveCount = point.moveCount;
    MoverCounter = -point.moveCount;
    if (auto* controls = object().get<input::ButtonControls>())
        controls->_selectedDice = point.selectedDie;
    return true;
}

void LevelController::Reset() {
    recordPendingSolve(); // a level left during its celebration keeps its solve
    for (size_t i = 0; i < _dice.size(); ++i)
        if (auto* die = _dice[i]->get<board::RollCube>()) die->Reset();
    for (size_t i = 0; i < object().childCount(); ++i)
        if (auto* tile = object().child(i).get<board::Tile>()) tile->Reset();
    isMoving = false;
    isDone = false;
    solveRecorded_ = false;
    didComplete = false;
    MoveCount = 0;
    MoverCounter = 0;
    _played.clear();
    _redo.clear();
    if (auto* controls = object().get<input::ButtonControls>()) controls->reset();
}

void LevelController::declareFields(engine::Fields& f) {
    f("levelName", levelName)("theme", theme)("idealMoveNumber", idealMoveNumber)(
        "levelsToUnlock", levelsToUnlock)("willOpenLevelSelect", willOpenLevelSelect);
    f.action("UndoMove", [this] { UndoMove(); })
        .action("Reset", [this] { Reset(); })
        .action("FullReset", [this] { FullReset(); })
        .action("ToggleColourblind", [this] { ToggleColourblind(); });
}

} // namespace level
