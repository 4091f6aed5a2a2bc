// TitlePrompt: the title screen's "click or tap" line, hidden until the title accepts a press,
// then fading in and breathing gently so the player sees the game is waiting.
#pragma once

#include "engine/scene/Behaviour.h"

namespace flow {

class Intro;

class TitlePrompt : public engine::Behaviour {
public:
    static constexpr float FADE_IN_SECONDS = 0.5f;
    float pulseSeconds = 1.6f; // content: one breath of the prompt

    void start() override;
    void update() override;
    void declareFields(engine::Fields& f) override;

private:
    Intro* intro_ = nullptr;
    float shownFor_ = 0;
};

} // namespace flow
