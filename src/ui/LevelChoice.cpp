// A chooser button's press and its lock.
#include "ui/LevelChoice.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "ui/LevelSelect.h"
#include "ui/LevelSelectDemo.h"
#include "ui/LevelSelectUI.h"

namespace ui {

// Wires a chooser button to its level. The lock is asked for again at the press: a locked level
// goes to the chooser's LevelSelectUI for its note, an open one to its LevelSelectDemo to be
// started. The button's tints are copied before the first applyLock(), which overwrites them on
// the button.
void LevelChoice::start() {
    auto* button = object().get<engine::UiButton>();
    if (!button) return;
    tints_ = LevelSelect::Tints::of(*button);
    applyLock();
    button->onClick.add({&object(), "LevelChoice", "LoadLevel", [this] {
                             if (!LevelSelect::isOpen(world(), level)) {
                                 if (auto* ui = chooser ? chooser->get<LevelSelectUI>() : nullptr)
                                     ui->showLockedNote(level);
                                 return;
                             }
                             auto* demo = chooser ? chooser->get<LevelSelectDemo>() : nullptr;
                             if (demo) demo->LoadLevel(level);
                         }});
}

// The score table may have changed while the chooser was hidden, so the tints are set afresh from
// it.
void LevelChoice::onActivate() { applyLock(); }

void LevelChoice::applyLock() {
    // Nothing opens a level while the view shows: the lock is read when the chooser opens.
    if (auto* button = object().get<engine::UiButton>())
        tints_.apply(*button, LevelSelect::isOpen(world(), level));
}

void LevelChoice::declareFields(engine::Fields& f) { f("level", level)("chooser", chooser); }

} // namespace ui
