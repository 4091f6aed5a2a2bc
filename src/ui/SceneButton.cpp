// Going to another screen from a button, behind the game's fade.
#include "ui/SceneButton.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "flow/MainController.h"

namespace ui {

void SceneButton::Go() {
    // Played before the scene is checked, so a button with no scene set still sounds.
    if (auto* source = object().get<engine::AudioSource>(); source && sound)
        source->playOneShot(sound);
    if (scene.empty()) return;
    engine::SceneObject* controller = world().find("_MainGameController");
    // The controller's fade is preferred; a screen without a MainController loads the scene
    // directly, with no fade.
    if (auto* main = controller ? controller->get<flow::MainController>() : nullptr)
        main->fadeToScene(scene);
    else
        world().loadScene(scene);
}

void SceneButton::declareFields(engine::Fields& f) {
    f("scene", scene)("sound", sound);
    f.action("Go", [this] { Go(); });
}

} // namespace ui
