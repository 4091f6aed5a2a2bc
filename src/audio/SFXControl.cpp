// Board sound effects: the effects volume is set again before every sound.
#include "audio/SFXControl.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "flow/Configuration.h"

namespace audio {

// Plays clips from content through the one AudioSource on the same object. start() finds that
// source and the player's Configuration, and the Play methods then go through playRandom or
// playClip. Without a source, as before start() has run, a request is dropped in silence.
void SFXControl::start() {
    if (engine::SceneObject* controller = world().find("_MainGameController"))
        config = controller->get<flow::Configuration>();
    audio = object().get<engine::AudioSource>();
}

void SFXControl::playClip(engine::AudioClip* clip) {
    if (!audio) return;
    // Without a Configuration the source keeps the volume it already has.
    if (config) audio->volume = config->sfxVolume;
    audio->playOneShot(clip);
}

void SFXControl::playRandom(const std::vector<engine::AudioClip*>& variants) {
    // Content must give every event a clip; an empty list stays silent rather than crash.
    if (variants.empty()) return;
    playClip(variants[static_cast<size_t>(
        world().random().range(0, static_cast<int>(variants.size())))]);
}

void SFXControl::PlayFireDice() { playRandom(FireDiceSounds); }
void SFXControl::PlayStoneDice() { playRandom(StoneDiceSounds); }
void SFXControl::PlayIce() { playRandom(IceSlideSounds); }
void SFXControl::PlayWind() { playRandom(WindSounds); }
// Turn clips are chosen by index, not at random: entry 0 here, entry 1 in PlayTurnLeft. The order
// in content therefore matters, and a list too short for the turn stays silent.
void SFXControl::PlayTurnRight() {
    if (!TurnTileSound.empty()) playClip(TurnTileSound[0]);
}
void SFXControl::PlayTurnLeft() {
    if (TurnTileSound.size() > 1) playClip(TurnTileSound[1]);
}
void SFXControl::PlayBrokenLand() { playRandom(BrokenLand); }
void SFXControl::PlayBrokenFall() { playRandom(BrokenFall); }
void SFXControl::PlayGear() { playClip(gearDiceSound); }

void SFXControl::declareFields(engine::Fields& f) {
    f("FireDiceSounds", FireDiceSounds)("StoneDiceSounds", StoneDiceSounds)(
        "IceSlideSounds", IceSlideSounds)("WindSounds", WindSounds)("TurnTileSound", TurnTileSound)(
        "BrokenLand", BrokenLand)("BrokenFall", BrokenFall)("gearDiceSound",
                                                            gearDiceSound)("diceClick", diceClick);
}

} // namespace audio
