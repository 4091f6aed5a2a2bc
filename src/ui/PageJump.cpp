// A page-number control: its press, and the mark on the page that shows.
#include "ui/PageJump.h"

#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "ui/UIController.h"

namespace ui {

void PageJump::start() {
    // Found once and kept. If there is none at this point, presses do nothing and the mark stays
    // as content left it.
    ui_ = world().findComponent<UIController>();
    if (auto* button = object().get<engine::UiButton>()) {
        // `page` is read at the press, not copied now.
        button->onClick.add({&object(), "PageJump", "JumpToPage", [this] {
                                 if (ui_) ui_->btnJumpToPage(page);
                             }});
    }
}

void PageJump::update() {
    if (current && ui_) {
        const bool shown = ui_->currentPage == page;
        // Switched only when the state differs, so setActive is not called each frame.
        if (current->activeSelf() != shown) current->setActive(shown);
    }
}

void PageJump::declareFields(engine::Fields& f) { f("page", page)("current", current); }

} // namespace ui
