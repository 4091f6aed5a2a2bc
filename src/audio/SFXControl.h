// SFXControl: the board's sound-effects player on "sfxSource"; one clip per board event.
#pragma once

#include "engine/scene/Behaviour.h"

#include <vector>

namespace engine {
class AudioSource;
struct AudioClip;
} // namespace engine

namespace flow {
class Configuration;
}

namespace audio {

class SFXControl : public engine::Behaviour {
public:
    // Content: variants per event, one picked at random each time.
    std::vector<engine::AudioClip*> FireDiceSounds;
    std::vector<engine::AudioClip*> StoneDiceSounds;
    std::vector<engine::AudioClip*> IceSlideSounds;
    std::vector<engine::AudioClip*> WindSounds;
    std::vector<engine::AudioClip*> TurnTileSound; // 0 clockwise, 1 counter-clockwise
    std::vector<engine::AudioClip*> BrokenLand;
    std::vector<engine::AudioClip*> BrokenFall;
    engine::AudioClip* gearDiceSound = nullptr;
    engine::AudioClip* diceClick = nullptr; // played by a stone die on its own source
    flow::Configuration* config = nullptr;
    engine::AudioSource* audio = nullptr;

    void PlayFireDice();
    void PlayStoneDice();
    void PlayIce();
    void PlayWind();
    void PlayTurnRight();
    void PlayTurnLeft();
    void PlayBrokenLand();
    void PlayBrokenFall();
    void PlayGear();

    void start() override;
    void declareFields(engine::Fields& f) override;

private:
    void playRandom(const std::vector<engine::AudioClip*>& variants);
    void playClip(engine::AudioClip* clip);
};

} // namespace audio
