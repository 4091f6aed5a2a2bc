// MusicController: background music by track on "_MainGameController" (only what moves need yet).
#pragma once

#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <vector>

namespace engine {
class AudioSource;
struct AudioClip;
} // namespace engine
namespace flow {
class Configuration;
}

namespace audio {

class MusicController : public engine::Behaviour {
public:
    std::vector<engine::AudioClip*> music;      // content: main clip per track
    std::vector<engine::AudioClip*> introMusic; // content: intro clip per track, or none
    engine::AudioClip* creditsSong = nullptr;   // content
    engine::AudioSource* sndSource = nullptr;
    engine::AudioClip* previousSound = nullptr;
    std::int32_t currentTrack = -1;
    std::int32_t nextTrack = -1;
    bool startSwapping = false;
    bool isPlayingCredits = false;
    bool swappingFromCredits = false;
    flow::Configuration* config = nullptr;

    // Tracks whose intro plays once and hands over by itself.
    static bool isOneShotIntroTrack(std::int32_t track);

    // A level root was activated: the wanted track follows from the current level, six levels
    // to a track; one-shot intro tracks play without looping.
    void CheckCurrentLevel();
    // A move is under way: a looping intro starts fading out.
    void StartSwapping();
    // A move has finished: the track's main clip takes over from its intro.
    void SwapSong();

    void start() override;
    void declareFields(engine::Fields& f) override;

private:
    // Whether the source already holds the current track's main clip (or no track is chosen).
    bool holdsMainClip() const;
};

} // namespace audio
