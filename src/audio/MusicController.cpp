// The music's per-frame fades and the hand-overs between intros, main clips and the credits.
#include "audio/MusicController.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "flow/Configuration.h"
#include "flow/GameScenes.h"
#include "flow/MainController.h"

#include <algorithm>
#include <string_view>

namespace audio {

bool MusicController::isOneShotIntroTrack(std::int32_t track) {
    return track == 6 || track == 11 || track == 21;
}

void MusicController::start() {
    if (engine::SceneObject* controller = world().find("_MainGameController"))
        config = controller->get<flow::Configuration>();
    sndSource = object().get<engine::AudioSource>();
}

engine::AudioClip* MusicController::trackClip(const std::vector<engine::AudioClip*>& clips,
                                              std::int32_t track) const {
    // Content must cover every track played; a missing entry means no clip.
    if (track < 0 || static_cast<size_t>(track) >= clips.size()) return nullptr;
    return clips[static_cast<size_t>(track)];
}

bool MusicController::holdsMainClip() const {
    // Before any track is chosen there is nothing to hand over to.
    if (!sndSource || currentTrack < 0 || static_cast<size_t>(currentTrack) >= music.size())
        return true;
    return sndSource->clip == music[static_cast<size_t>(currentTrack)];
}

float MusicController::ceiling() const { return config ? config->musicVolume : 1.0f; }

void MusicController::playFromStart(engine::AudioClip* clip) {
    sndSource->clip = clip;
    sndSource->play();
}

void MusicController::CheckCurrentLevel() {
    const auto* controller = object().get<flow::MainController>();
    if (!controller) return;
    nextTrack = (controller->currentLevel - 1) / LEVELS_PER_TRACK;
    if (!sndSource) sndSource = object().get<engine::AudioSource>(); // before its first frame
    if (sndSource) sndSource->setLoop(!isOneShotIntroTrack(nextTrack));
    const auto tracks = static_cast<std::int32_t>(music.size());
    if (nextTrack >= tracks) nextTrack = tracks - 1;
}

void MusicController::StartSwapping() {
    if (!holdsMainClip() && !isOneShotIntroTrack(currentTrack)) startSwapping = true;
}

void MusicController::SwapSong() {
    if (holdsMainClip() || isOneShotIntroTrack(currentTrack)) return;
    playFromStart(music[static_cast<size_t>(currentTrack)]);
    sndSource->volume = 1; // held at the player's volume from the next frame on
    startSwapping = false;
}

void MusicController::SwapToCredits() {
    startSwapping = true;
    isPlayingCredits = true;
    previousSound = sndSource ? sndSource->clip : nullptr;
}

void MusicController::SwapToNormal() {
    isPlayingCredits = false;
    swappingFromCredits = true;
}

float MusicController::fadedVolume(float v) {
    // The credits come first: neither the scene, a track change nor a move fades them.
    if (isPlayingCredits) {
        if (!startSwapping) return std::min(v + FADE_STEP, ceiling());
        v -= FADE_STEP;
        if (v > 0) return v;
        // The song goes round for as long as the credits run, whatever the track's looping.
        sndSource->setLoop(true);
        playFromStart(creditsSong);
        startSwapping = false;
        return 0;
    }
    if (swappingFromCredits) {
        v -= FADE_STEP;
        if (v > 0) return v;
        // A one-shot track's intro plays once again; anything else loops as before.
        sndSource->setLoop(!isOneShotIntroTrack(currentTrack) ||
                           previousSound == trackClip(music, currentTrack));
        playFromStart(previousSound);
        swappingFromCredits = false;
        return 0;
    }
    if (world().activeSceneName() != std::string_view(flow::MAIN_GAME_SCENE)) return 0;
    if (currentTrack == nextTrack) {
        if (!startSwapping) return std::min(v + FADE_STEP, ceiling());
        v -= INTRO_FADE_STEP;
        return v > 0 ? v : 0;
    }
    v -= FADE_STEP;
    if (v > 0) return v;
    currentTrack = nextTrack;
    engine::AudioClip* intro = trackClip(introMusic, currentTrack);
    playFromStart(intro ? intro : trackClip(music, currentTrack));
    return 0;
}

void MusicController::update() {
    if (!sndSource) return;
    sndSource->volume = fadedVolume(sndSource->volume);
    // A one-shot intro has ended: its track's main clip follows and loops from now on. Not
    // under the credits, whose song the track's music waits for.
    const bool credits = isPlayingCredits || swappingFromCredits;
    if (!credits && isOneShotIntroTrack(currentTrack) && !sndSource->isPlaying()) {
        playFromStart(trackClip(music, currentTrack));
        sndSource->setLoop(true);
    }
}

void MusicController::declareFields(engine::Fields& f) {
    f("music", music)("introMusic", introMusic)("creditsSong", creditsSong);
}

} // namespace audio
