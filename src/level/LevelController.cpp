// Level activation (gathering dice and goal tiles) and the end of a move.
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
#include "flow/Configuration.h"

namespace level {

void LevelController::onActivate() { FullReset(); }

void LevelController::FullReset() {
    // A solved level is first put back to its start by Reset, which arrives with undo.
    finishedIntro = false;
    finishedIntro2 = false;
    isPaused = true;
    // The tutorial pictures are hidden here once the tutorial helper exists.
    _dice.clear();
    _goalTiles.clear();
    WakeUp();
}

engine::SceneObject* LevelController::findInterfaceRoot() const {
    // A level may have its own "Canvas" child (the touch hint); the interface root is the
    // one outside this level.
    engine::SceneObject* found = nullptr;
    world().forEachActive([&](engine::SceneObject& o) {
        if (found || o.name() != "Canvas") return;
        for (engine::SceneObject* p = &o; p; p = p->parent())
            if (p == &object()) return;
        found = &o;
    });
    return found;
}

void LevelController::WakeUp() {
    isDone = false;
    if (!canvas) canvas = findInterfaceRoot();
    engine::SceneObject* controller = world().find("_MainGameController");
    if (!musicController && controller) musicController = controller->get<audio::MusicController>();
    if (!config && controller) config = controller->get<flow::Configuration>();
    if (canvas) canvas->setActive(false);

    for (size_t i = 0; i < object().childCount(); ++i) {
        engine::SceneObject& child = object().child(i);
        if (child.get<board::DiceCheck>()) {
            engine::Vec3 p = child.transform().position();
            child.transform().setPosition({p.x, 50, p.z});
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
            // Its image starts white and fully transparent once the interface image exists.
        }
    }
    TotalGoals = static_cast<std::int32_t>(_goalTiles.size());
    applyBackground();
}

void LevelController::applyBackground() {
    bool colourblind = world().prefs().getInt("colourblind", 0) == 1;
    std::string path = colourblind ? "Default/Materials/bg" : theme + "/Materials/bg";
    engine::SceneObject* background = world().find("Background");
    if (auto* renderer = background ? background->get<engine::Renderer>() : nullptr)
        renderer->setMaterial(world().resources().material(path));
}

void LevelController::finishMove() {
    isMoving = false;
    if (musicController) musicController->SwapSong();
    // By index: a check may start slides, never add or remove dice.
    for (size_t i = 0; i < _dice.size(); ++i)
        if (auto* die = _dice[i]->get<board::RollCube>()) die->CheckBelowOnUpdate();
}

void LevelController::declareFields(engine::Fields& f) {
    f("levelName", levelName)("theme", theme)("idealMoveNumber", idealMoveNumber)(
        "levelsToUnlock", levelsToUnlock)("willOpenLevelSelect", willOpenLevelSelect);
}

} // namespace level
