// A level button's texts, colours and badge from the score table, and its press.
#include "ui/LevelSelect.h"

#include "engine/content/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "flow/ScoreKeeper.h"
#include "ui/UIController.h"

#include <cstdio>

namespace ui {

namespace {
// Paints a level button from the score table every frame, and answers for the other choosers
// whether a level is open. In that table a score below 0 means not opened, 0 opened but unsolved,
// and above 0 the best result. start() copies the button's own tints before update() can grey
// them, and update() then picks between the copy and the disabled colour through isOpen(). The
// press passes the level on to the UIController.
flow::ScoreKeeper* scoreKeeper(const engine::World& world) {
    engine::SceneObject* controller = world.find("_MainGameController");
    return controller ? controller->get<flow::ScoreKeeper>() : nullptr;
}
engine::UiText* textOf(engine::SceneObject* o) { return o ? o->get<engine::UiText>() : nullptr; }
engine::UiImage* imageOf(engine::SceneObject* o) { return o ? o->get<engine::UiImage>() : nullptr; }
} // namespace

std::string LevelSelect::levelName(std::int32_t level) {
    // The longest 32-bit number takes 11 characters, so with "Level" and the closing null 17 of
    // the 24 are used.
    char name[24];
    std::snprintf(name, sizeof name, "Level%03d", static_cast<int>(level));
    return name;
}

std::string LevelSelect::lockedMessage(std::int32_t level) {
    return "Level " + std::to_string(level) + " is locked: solve the levels before it to open it";
}

LevelSelect::Tints LevelSelect::Tints::of(const engine::UiButton& button) {
    return {button.normalColor, button.highlightedColor, button.pressedColor};
}

// Leaves disabledColor and the stored tints untouched, so a button can go from locked to open and
// back any number of times.
void LevelSelect::Tints::apply(engine::UiButton& button, bool open) const {
    button.normalColor = open ? normal : button.disabledColor;
    button.highlightedColor = open ? highlighted : button.disabledColor;
    button.pressedColor = open ? pressed : button.disabledColor;
}

bool LevelSelect::isOpen(const engine::World& world, std::int32_t level) {
    // Looked up without building the level: the buttons ask every frame.
    if (!world.resources().has("Levels/" + levelName(level))) return false;
    const flow::ScoreKeeper* keeper = scoreKeeper(world);
    // Level 1 needs no score and no keeper, but it has still passed the content test above.
    return level == 1 || (keeper && keeper->getScore(levelName(level)) >= 0);
}

void LevelSelect::start() {
    if (auto* t = textOf(txtMoves)) t->text = "-/-";
    if (auto* image = imageOf(icon))
        image->sprite = world().resources().sprite("_icons/" + std::to_string(level));
    // The press goes to the interface with this button's level.
    if (auto* button = object().get<engine::UiButton>()) {
        tints_ = Tints::of(*button);
        button->onClick.add({&object(), "LevelSelect", "GoToLevel", [this] {
                                 if (auto* ui = world().findComponent<UIController>())
                                     ui->btnGoToLevel(level);
                             }});
    }
}

void LevelSelect::update() {
    const flow::ScoreKeeper* keeper = scoreKeeper(world());
    const std::string name = levelName(level);
    const std::int32_t S = keeper ? keeper->getScore(name) : -1;
    const std::int32_t I = keeper ? keeper->getIdealAsInt(name) : flow::ScoreKeeper::UNKNOWN_IDEAL;
    engine::UiText* moves = textOf(txtMoves);
    // With an ideal of 9, a best of 12 reads "12/9"; a score of 0 or -1 reads "-/9".
    if (moves)
        moves->text = (S > 0 ? std::to_string(S) : std::string("-")) + "/" + std::to_string(I);
    if (engine::UiImage* b = imageOf(badge)) {
        if (S > 0) {
            b->color = engine::Rgba::white();
            // Fewer moves are better: against an ideal of 9, a best of 12 takes badge 0, and 9
            // takes badge 1.
            const size_t which = S > I ? 0 : 1;
            if (which < imgBadges.size()) b->sprite = imgBadges[which];
        } else {
            // The image object stays active and only turns transparent, so the white above is
            // enough to bring it back.
            b->color = engine::Rgba::clear();
        }
    }
    const bool open = isOpen(world(), level);
    if (auto* button = object().get<engine::UiButton>()) tints_.apply(*button, open);
    if (moves) moves->color = open ? engine::Rgba::black() : engine::Rgba::white();
    // A locked button is greyed: its number turns light, as its moves do, to stay readable.
    if (engine::UiText* number = textOf(txtNumber)) {
        // Taken once, before the first white is written; read on a later frame it could be that
        // white.
        if (!numberColour_) numberColour_ = number->color;
        number->color = open ? *numberColour_ : engine::Rgba::white();
    }
    if (engine::UiImage* i = imageOf(icon))
        i->color = open ? engine::Rgba::white() : engine::Rgba(0.5f, 0.5f, 0.5f, 1);
}

void LevelSelect::declareFields(engine::Fields& f) {
    f("level", level)("txtMoves", txtMoves)("txtNumber", txtNumber)("icon", icon)("badge", badge)(
        "imgBadges", imgBadges);
}

} // namespace ui
