// A level's pad: its look from the score table, and its click.
#include "ui/LevelPad.h"

#include "engine/content/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "flow/ScoreKeeper.h"
#include "level/LevelController.h"
#include "ui/LevelSelect.h"
#include "ui/LevelSelectUI.h"
#include "ui/Scroller.h"

namespace ui {

namespace {
flow::ScoreKeeper* keeper(const engine::World& world) {
    engine::SceneObject* controller = world.find("_MainGameController");
    return controller ? controller->get<flow::ScoreKeeper>() : nullptr;
}
} // namespace

void LevelPad::start() { update(); }

void LevelPad::update() {
    const bool open = LevelSelect::isOpen(world(), level);
    const flow::ScoreKeeper* k = keeper(world());
    const std::int32_t best = k ? k->getScore(LevelSelect::levelName(level)) : -1;
    if (solved && solved->activeSelf() != (best > 0)) solved->setActive(best > 0);
    if (open == open_ && started_) return;
    open_ = open;
    started_ = true;
    // Open levels take a goal colour, in turn along the row; locked ones the blank cell's.
    const int kind = open ? 1 + (level - 1) % 6 : 0;
    if (auto* renderer = object().get<engine::Renderer>())
        renderer->setMaterial(
            world().resources().material("Default/Materials/Tile-" + std::to_string(kind)));
}

void LevelPad::onPointerDown() {
    if (!LevelSelect::isOpen(world(), level)) return;
    auto* ui = preview ? preview->get<LevelSelectUI>() : nullptr;
    if (!ui) return;
    const std::string name = LevelSelect::levelName(level);
    const flow::ScoreKeeper* k = keeper(world());
    const std::int32_t best = k ? k->getScore(name) : 0;
    const std::int32_t ideal = k ? k->getIdealAsInt(name) : 0;
    std::string title = "Level " + std::to_string(level);
    if (const engine::SceneObject* t = world().resources().templateObject("Levels/" + name))
        if (const auto* lc = t->get<level::LevelController>(); lc && !lc->levelName.empty())
            title += ": " + lc->levelName;
    if (engine::SceneObject* camera = world().find("Main Camera"))
        if (auto* scroller = camera->get<Scroller>()) scroller->isDisabled = true;
    ui->openLevelPreview(title, best > 0 ? "Your best: " + std::to_string(best) : "Not solved yet",
                         "Best possible: " + std::to_string(ideal), std::to_string(level));
}

void LevelPad::declareFields(engine::Fields& f) {
    f("level", level)("solved", solved)("preview", preview);
}

} // namespace ui
