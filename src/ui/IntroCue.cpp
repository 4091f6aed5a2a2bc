// Showing the cue that starts a level while its intro waits.
#include "ui/IntroCue.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiText.h"
#include "level/LevelController.h"

#include <algorithm>

namespace ui {

void IntroCue::start() {
    if (auto* text = object().get<engine::UiText>()) text->color.a = 0;
}

bool IntroCue::waitingLevel() const {
    for (engine::SceneObject* root : world().findWithTag("GameController")) {
        auto* level = root->activeInHierarchy() ? root->get<level::LevelController>() : nullptr;
        if (level && !level->finishedIntro2 && !level->finishedIntro) return true;
    }
    return false;
}

void IntroCue::update() {
    auto* text = object().get<engine::UiText>();
    if (!text) return;
    const bool waiting = waitingLevel();
    spinning_ = waiting ? spinning_ + world().deltaTime() : 0;
    const float target = waiting && spinning_ >= delaySeconds ? 1.0f : 0.0f;
    const float step = world().deltaTime() / std::max(fadeSeconds, 0.01f);
    // Gone at once when the player has answered it; faded in while the board spins.
    alpha_ = target > alpha_ ? std::min(target, alpha_ + step) : target;
    if (text->color.a != alpha_) {
        text->color.a = alpha_;
        animating();
    }
}

void IntroCue::declareFields(engine::Fields& f) {
    f("delaySeconds", delaySeconds)("fadeSeconds", fadeSeconds);
}

} // namespace ui
