// The title's way out of the game.
#include "ui/QuitButton.h"

#include "engine/scene/Fields.h"
#include "engine/scene/World.h"

namespace ui {

void QuitButton::start() {
    if (world().isPhone() || !world().canQuit()) object().setActive(false);
}

void QuitButton::Quit() { world().quit(); }

void QuitButton::declareFields(engine::Fields& f) {
    f.action("Quit", [this] { Quit(); });
}

} // namespace ui
