// Reading the level in play for the page.
#include "app/PlayState.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "flow/ScoreKeeper.h"
#include "level/LevelController.h"

#include <cmath>

namespace app {

// Takes a snapshot of the level in play and turns it into a sentence or JSON. `of` finds the level
// controller through its tag, copies its counters and flags, then adds the best score and the
// dice's screen positions. sentence and json read only that copy, so they show the moment it was
// taken.
PlayState PlayState::of(const engine::World& world) {
    PlayState state;
    level::LevelController* level = nullptr;
    engine::SceneObject* root = nullptr;
    // The first tagged object that has a controller wins. The assignment leaves `level` null when
    // none has one, and the defaults are returned.
    for (engine::SceneObject* o : world.findWithTag("GameController"))
        if ((level = o->get<level::LevelController>())) {
            root = o;
            break;
        }
    if (!level) return state;
    state.level = root->name();
    state.moves = level->MoveCount;
    state.ideal = level->idealMoveNumber;
    state.solved = level->didComplete;
    // ready and paused are never both true; during the intro and after completion both are false.
    state.ready =
        level->finishedIntro && !level->isPaused && !level->isMoving && !level->didComplete;
    state.paused = level->finishedIntro && level->isPaused && !level->didComplete;
    // Rating waits for isDone while solved follows didComplete, so they are read independently.
    if (level->isDone) state.rating = level::rate(level->MoveCount, level->idealMoveNumber);
    if (engine::SceneObject* controller = world.find("_MainGameController"))
        if (auto* scores = controller->get<flow::ScoreKeeper>())
            state.best = scores->getScore(state.level);
    if (engine::Camera* camera = world.mainCamera()) {
        float height = world.screenSize().y;
        for (engine::SceneObject* die : level->_dice) {
            // Skipped dice leave no gap, so an index in state.dice need not match one in _dice.
            if (!die || !die->activeInHierarchy()) continue;
            engine::Vec3 p = camera->worldToScreenPoint(die->transform().position());
            // Flips y to count from the top: at height 600, a y of 150 becomes 450.
            state.dice.push_back({std::round(p.x), std::round(height - p.y)});
        }
    }
    return state;
}

std::string PlayState::sentence() const {
    if (level.empty()) return "Pebblix";
    std::string text = level + ": " + std::to_string(moves) + (moves == 1 ? " move" : " moves");
    if (solved) text += ", solved";
    // A best of 0 is left out, as no score to show.
    if (best > 0) text += ", best " + std::to_string(best);
    return text;
}

std::string PlayState::json() const {
    std::string text =
        "{\"level\":\"" + level + "\",\"moves\":" + std::to_string(moves) +
        ",\"ideal\":" + std::to_string(ideal) + ",\"best\":" + std::to_string(best) +
        ",\"solved\":" + (solved ? "true" : "false") + ",\"ready\":" + (ready ? "true" : "false") +
        ",\"paused\":" + (paused ? "true" : "false") +
        ",\"rating\":" + (rating ? "\"" + std::string(level::ratingKey(*rating)) + "\"" : "null") +
        ",\"dice\":[";
    for (size_t i = 0; i < dice.size(); ++i) {
        if (i) text += ",";
        // The positions were rounded in `of`, so the cast drops no fraction.
        text += "[" + std::to_string(static_cast<int>(dice[i].x)) + "," +
                std::to_string(static_cast<int>(dice[i].y)) + "]";
    }
    return text + "]}";
}

} // namespace app
