// The plain chooser and its buttons.
#include "ui/LevelSelectDemo.h"

#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "flow/MainController.h"
#include "ui/LevelSelect.h"

namespace ui {

void LevelSelectDemo::start() {
    if (menu) menu->setActive(false);
}

void LevelSelectDemo::LoadLevel(std::int32_t name) {
    // The check is made here, where the level starts, so a locked or unshipped one is refused
    // whatever the button that called looks like.
    if (!LevelSelect::isOpen(world(), name)) return;
    engine::SceneObject* controller = world().find("_MainGameController");
    if (auto* main = controller ? controller->get<flow::MainController>() : nullptr)
        main->LoadLevel(name);
}

void LevelSelectDemo::ToggleMenu() {
    // Flips the panel's own flag, so the first call after start() shows it.
    if (menu) menu->setActive(!menu->activeSelf());
}

void LevelSelectDemo::declareFields(engine::Fields& f) {
    f("menu", menu);
    // Content binds to the action by this string, so renaming it means changing the content too.
    f.action("ToggleMenu", [this] { ToggleMenu(); });
}

} // namespace ui
