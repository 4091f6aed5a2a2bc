// The hand-over from a track's looping intro to its main clip when the first move ends.
#include "audio/MusicController.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "flow/Configuration.h"
#include "flow/MainController.h"

namespace audio {

bool MusicController::isOneShotIntroTrack(std::int32_t track) {
    return track == 6 || track == 11 || track == 21;
}

void MusicController::start() {
    sndSource = object().get<engine::AudioSource>();
    if (engine::SceneObject* controller = world().find("_MainGameController"))
        config = controller->get<flow::Configuration>();
}

bool MusicController::holdsMainClip() const {
    // Before any track is chosen there is nothing to hand over to.
    if (!sndSource || currentTrack < 0 || static_cast<size_t>(currentTrack) >= music.size())
        return true;
    return sndSource->clip == music[static_cast<size_t>(currentTrack)];
}

void MusicController::CheckCurrentLevel() {
    const auto* controller = object().get<flow::MainController>();
    if (!controller) return;
    nextTrack = (controller->currentLevel - 1) / 6;
    if (!sndSource) sndSource = object().get<engine::AudioSource>(); // before its first frame
    if (sndSource) sndSource->loop = !isOneShotIntroTrack(nextTrack);
    const auto tracks = static_cast<std::int32_t>(music.size());
    if (nextTrack >= tracks) nextTrack = tracks - 1;
}

void MusicController::StartSwapping() {
    if (!holdsMainClip() && !isOneShotIntroTrack(currentTrack)) startSwapping = true;
}

void MusicController::SwapSong() {
    if (holdsMainClip() || isOneShotIntroTrack(currentTrack)) return;
    sndSource->clip = music[static_cast<size_t>(currentTrack)];
    sndSource->volume = 1;
    sndSource->play();
    startSwapping = false;
}

void MusicController::declareFields(engine::Fields& f) {
    f("music", music)("introMusic", introMusic)("creditsSong", creditsSong);
}

} // namespace audio
