// The interface's hold on the active level: counters, results, undo and reset.
#include "ui/UIController.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "engine/ui/UiText.h"
#include "flow/Configuration.h"
#include "level/LevelController.h"

namespace ui {

void UIController::start() {
    if (engine::SceneObject* controller = world().find("_MainGameController"))
        config = controller->get<flow::Configuration>();
}

level::LevelController* UIController::level() const {
    return _controller ? _controller->get<level::LevelController>() : nullptr;
}

void UIController::findLevel() {
    // No early exit: with several active level roots, the last one the query gives wins.
    for (engine::SceneObject* o : world().findWithTag("GameController"))
        if (o->activeSelf() && o->get<level::LevelController>()) _controller = o;
}

void UIController::update() {
    if (!_controller || !_controller->activeSelf() || _controller->isDestroyed()) {
        _controller = nullptr;
        findLevel();
        return;
    }
    if (level::LevelController* lc = level()) {
        setText(moveCounter, std::to_string(lc->getMoveCount()));
        setText(idealMoves, std::to_string(lc->idealMoveNumber));
    }
}

void UIController::showResults(const std::string& rating, bool willOpenLevelSelect) {
    willOpenMenu = willOpenLevelSelect;
    setText(resultsMoveCounter, textOf(moveCounter));
    setText(resultsIdealMoves, textOf(idealMoves));
    setText(resultsRating, rating);
    if (worldComplete) worldComplete->setActive(willOpenLevelSelect);
    isShowingResults = true;
}

void UIController::btnUndo() {
    PlaySound(sfxClick);
    if (level::LevelController* lc = level()) lc->UndoMove();
}

void UIController::btnReset() {
    PlaySound(sfxClick);
    isPaused = false;
    isShowingResults = false;
    if (level::LevelController* lc = level()) {
        lc->Reset();
        lc->FullReset();
    }
}

void UIController::PlaySound(engine::AudioClip* clip) {
    auto* source = sfxSource ? sfxSource->get<engine::AudioSource>() : nullptr;
    if (!source || !clip) return;
    if (config) source->volume = config->sfxVolume;
    source->playOneShot(clip);
}

void UIController::setText(engine::SceneObject* label, const std::string& text) {
    if (auto* t = label ? label->get<engine::UiText>() : nullptr) t->text = text;
}

std::string UIController::textOf(const engine::SceneObject* label) {
    auto* t = label ? label->get<engine::UiText>() : nullptr;
    return t ? t->text : std::string();
}

void UIController::declareFields(engine::Fields& f) {
    f("_controller", _controller)("menu", menu)("lvlSelect", lvlSelect)("configMenu", configMenu)(
        "defaultMenu", defaultMenu)("pages", pages)("prevBtn", prevBtn)("nextBtn", nextBtn)(
        "playBtn", playBtn)("lvlBtn", lvlBtn)("configBtn", configBtn)(
        "worldComplete", worldComplete)("flasher", flasher)("sfxClick", sfxClick)(
        "moveCounter", moveCounter)("idealMoves", idealMoves)(
        "resultsMoveCounter", resultsMoveCounter)("resultsIdealMoves", resultsIdealMoves)(
        "resultsRating", resultsRating)("sfxSource", sfxSource);
    f.action("btnUndo", [this] { btnUndo(); }).action("btnReset", [this] { btnReset(); });
}

} // namespace ui
