// Intro: the title screen — after a short guard a pointer press (or a gamepad's A or Start)
// starts the game, and the title music fades out.
#pragma once

#include "engine/scene/Behaviour.h"

namespace flow {

class MainController;

class Intro : public engine::Behaviour {
public:
    // Presses earlier than this are ignored, so a player cannot skip the title by accident.
    static constexpr float GUARD_SECONDS = 3;
    static constexpr float MUSIC_FADE_PER_FRAME = 0.02f;

    bool silenctAudio = false; // the title music is fading out
    float timer = 0;           // seconds since the title screen started
    MainController* mc = nullptr;

    // Whether a press would start the game now.
    bool acceptsPress() const { return timer > GUARD_SECONDS; }

    void start() override;
    void update() override;

private:
    class ScoreKeeper* scores_ = nullptr;
    // A message about the player's files was up in the last frame: the press that closes it
    // must not also start the game.
    bool noticeUp_ = false;
};

} // namespace flow
