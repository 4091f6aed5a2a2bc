// A chooser button's press and its lock.
#include "ui/LevelChoice.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "ui/LevelSelect.h"
#include "ui/LevelSelectDemo.h"

namespace ui {

void LevelChoice::start() {
    auto* button = object().get<engine::UiButton>();
    if (!button) return;
    button->onClick.add({&object(), "LevelChoice", "LoadLevel", [this] {
                             auto* demo = chooser ? chooser->get<LevelSelectDemo>() : nullptr;
                             if (demo) demo->LoadLevel(level);
                         }});
}

void LevelChoice::onActivate() {
    // Nothing opens a level while the view shows: the lock is read when the chooser opens.
    if (auto* button = object().get<engine::UiButton>())
        button->interactable = LevelSelect::isOpen(world(), level);
}

void LevelChoice::declareFields(engine::Fields& f) { f("level", level)("chooser", chooser); }

} // namespace ui
