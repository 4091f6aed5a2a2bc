// A level's pad: its look from the score table, and its click.
#include "ui/LevelPad.h"

#include "engine/content/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "engine/ui/InterfaceHitTest.h"
#include "flow/ScoreKeeper.h"
#include "level/LevelController.h"
#include "ui/LevelSelect.h"
#include "ui/LevelSelectUI.h"
#include "ui/Scroller.h"

namespace ui {

namespace {
// Sets a pad's material, icon, lock and badge once at start from the level's lock state and score,
// and turns a press into an opened preview. Both paths read scores through keeper(), which looks
// the controller up anew on each call and gives null when the object or its ScoreKeeper is absent.
flow::ScoreKeeper* keeper(const engine::World& world) {
    engine::SceneObject* controller = world.find("_MainGameController");
    return controller ? controller->get<flow::ScoreKeeper>() : nullptr;
}
} // namespace

void LevelPad::start() {
    // The pictures are drawn from the level files when the game starts, as the menu's are.
    if (auto* picture = icon ? icon->get<engine::SpriteRenderer>() : nullptr)
        picture->sprite = world().resources().sprite("_icons/" + std::to_string(level));
    if (auto* picture = lock ? lock->get<engine::SpriteRenderer>() : nullptr)
        picture->sprite = world().resources().sprite("UI/Locked/" + std::to_string(level));
    // Nothing is solved or opened while the view shows: the pad's look is read once.
    refresh();
}

void LevelPad::refresh() {
    const bool open = LevelSelect::isOpen(world(), level);
    const flow::ScoreKeeper* k = keeper(world());
    const std::string name = LevelSelect::levelName(level);
    // A locked level or an absent score keeper gives -1, which the best > 0 tests below treat like
    // an unsolved level, so the badge stays hidden.
    const std::int32_t best = open && k ? k->getScore(name) : -1;
    if (auto* renderer = object().get<engine::Renderer>())
        if (engine::Material* look = open ? openLook : lockedLook) renderer->setMaterial(look);
    if (icon) icon->setActive(open);
    if (lock) lock->setActive(!open);
    if (!badge) return;
    badge->setActive(best > 0);
    // Picture 1 is for a best no higher than the ideal: with an ideal of 12, a best of 12 picks 1
    // and 13 picks 0. Testing best > 0 first also guards k, since a null keeper leaves best at -1.
    const size_t which = best > 0 && best <= k->getIdealAsInt(name) ? 1 : 0;
    if (auto* sprite = badge->get<engine::SpriteRenderer>(); sprite && which < imgBadges.size())
        sprite->sprite = imgBadges[which];
}

void LevelPad::onPointerDown() {
    // A press on a button drawn over the pad is the button's.
    if (engine::pointerOverInterface(world(), world().input().pointerPosition(),
                                     world().screenSize()))
        return;
    pressed_ = true;
}

void LevelPad::update() {
    // The click comes when the press is let go, unless it dragged the view on the way.
    if (!pressed_ || world().input().mouseButton(0)) return;
    pressed_ = false;
    engine::SceneObject* camera = world().find("Main Camera");
    auto* scroller = camera ? camera->get<Scroller>() : nullptr;
    if (!scroller || !scroller->isDragging()) openPreview();
}

void LevelPad::openPreview() {
    auto* ui = preview ? preview->get<LevelSelectUI>() : nullptr;
    if (!ui) return;
    if (!LevelSelect::isOpen(world(), level)) {
        ui->showLockedNote(level);
        return;
    }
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
    f("level", level)("openLook", openLook)("lockedLook", lockedLook)("icon", icon)("badge", badge)(
        "lock", lock)("imgBadges", imgBadges)("preview", preview);
}

} // namespace ui
