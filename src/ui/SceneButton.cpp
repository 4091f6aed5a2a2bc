// Loading another screen from a button.
#include "ui/SceneButton.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"

namespace ui {

void SceneButton::Go() {
    if (auto* source = object().get<engine::AudioSource>(); source && sound)
        source->playOneShot(sound);
    if (!scene.empty()) world().loadScene(scene);
}

void SceneButton::declareFields(engine::Fields& f) {
    f("scene", scene)("sound", sound);
    f.action("Go", [this] { Go(); });
}

} // namespace ui
