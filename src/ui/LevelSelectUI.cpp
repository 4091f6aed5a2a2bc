// The level preview: its texts, its slide, and starting the level it shows.
#include "ui/LevelSelectUI.h"

#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "engine/ui/UiText.h"
#include "flow/MainController.h"
#include "ui/LerpIntoPlace.h"
#include "ui/LevelSelect.h"
#include "ui/Scroller.h"

#include <charconv>

namespace ui {

namespace {
// Fills the preview panel, slides it in and out, and remembers in level_ which level it shows, 0
// meaning none. LevelPad disables the camera's Scroller before openLevelPreview(), and
// closeLevelPreview() enables it again, while LoadLevel() hands level_ to the MainController. The
// locked note runs apart from the panel, on a countdown in update().
void setText(engine::SceneObject* label, const std::string& text) {
    if (auto* t = label ? label->get<engine::UiText>() : nullptr) t->text = text;
}
} // namespace

void LevelSelectUI::openLevelPreview(const std::string& name, const std::string& score,
                                     const std::string& ideal, const std::string& levelToLoad) {
    setText(txtLevelName, name);
    setText(txtGoal, ideal);
    setText(txtBest, score);
    // Kept, so that Play starts the level the panel shows.
    std::int32_t level = 0;
    // Text that is no number, or one too large, leaves the 0 in place, which counts as nothing
    // previewed.
    std::from_chars(levelToLoad.data(), levelToLoad.data() + levelToLoad.size(), level);
    level_ = level;
    if (!levelPreview) return;
    levelPreview->setActive(true);
    if (auto* lerp = levelPreview->get<LerpIntoPlace>()) lerp->Activate();
}

void LevelSelectUI::closeLevelPreview() {
    if (engine::SceneObject* camera = world().find("Main Camera"))
        if (auto* scroller = camera->get<Scroller>()) scroller->isDisabled = false;
    if (auto* lerp = levelPreview ? levelPreview->get<LerpIntoPlace>() : nullptr) lerp->Hide();
    // Cleared as the slide out begins, so LevelPadCursor stops treating Enter as Play at once.
    level_ = 0;
}

void LevelSelectUI::LoadLevel() {
    if (!LevelSelect::isOpen(world(), level_)) return;
    engine::SceneObject* controller = world().find("_MainGameController");
    if (auto* main = controller ? controller->get<flow::MainController>() : nullptr)
        main->LoadLevel(level_);
}

void LevelSelectUI::showLockedNote(std::int32_t level) {
    setText(lockedNote, LevelSelect::lockedMessage(level));
    // Another locked press replaces the text and starts the full time again.
    lockedNoteTimer_ = LOCKED_NOTE_SECONDS;
    animating();
}

void LevelSelectUI::update() {
    if (lockedNoteTimer_ <= 0) return;
    lockedNoteTimer_ -= world().deltaTime();
    // Runs once, in the frame the countdown reaches zero; the early return then leaves the label
    // alone.
    if (lockedNoteTimer_ <= 0) setText(lockedNote, "");
    animating();
}

void LevelSelectUI::declareFields(engine::Fields& f) {
    f("levelPreview", levelPreview)("txtLevelName", txtLevelName)("txtGoal", txtGoal)(
        "txtBest", txtBest)("lockedNote", lockedNote);
    f.action("closeLevelPreview", [this] { closeLevelPreview(); }).action("LoadLevel", [this] {
        LoadLevel();
    });
}

} // namespace ui
