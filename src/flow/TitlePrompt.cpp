// Shows the title's prompt once Intro would accept a press.
#include "flow/TitlePrompt.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiText.h"
#include "flow/Intro.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace flow {

void TitlePrompt::start() {
    intro_ = world().findComponent<Intro>();
    if (auto* text = object().get<engine::UiText>()) text->color.a = 0;
}

void TitlePrompt::update() {
    auto* text = object().get<engine::UiText>();
    if (!text || !intro_ || !intro_->acceptsPress()) return;
    shownFor_ += world().deltaTime();
    float fadeIn = std::min(1.0f, shownFor_ / FADE_IN_SECONDS);
    float phase = 2 * std::numbers::pi_v<float> * shownFor_ / std::max(pulseSeconds, 0.1f);
    float breath = 0.8f + 0.2f * std::cos(phase);
    text->color.a = fadeIn * breath;
    // The prompt's breathing is a loop for its own sake; its fade-in is not.
    animating(fadeIn < 1 ? engine::Motion::Active : engine::Motion::Ambient);
}

void TitlePrompt::declareFields(engine::Fields& f) { f("pulseSeconds", pulseSeconds); }

} // namespace flow
