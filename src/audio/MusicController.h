// MusicController: background music by track on "_MainGameController", six levels to a track,
// with intros, fades of a fixed step per frame, and the credits song.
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
    static constexpr std::int32_t LEVELS_PER_TRACK = 6;
    // Volume change per frame: fades between tracks, and a move fading out a looping intro.
    static constexpr float FADE_STEP = 0.05f;
    static constexpr float INTRO_FADE_STEP = 0.1f;

    std::vector<engine::AudioClip*> music;      // content: main clip per track
    std::vector<engine::AudioClip*> introMusic; // content: intro clip per track, or none
    engine::AudioClip* creditsSong = nullptr;   // content
    engine::AudioSource* sndSource = nullptr;
    engine::AudioClip* previousSound = nullptr; // what played when the credits began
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
    // The credits begin: the music fades into the credits song.
    void SwapToCredits();
    // The credits end: the clip from before them comes back.
    void SwapToNormal();

    void start() override;
    void update() override;
    void declareFields(engine::Fields& f) override;

private:
    // Whether the source already holds the current track's main clip (or no track is chosen).
    bool holdsMainClip() const;
    engine::AudioClip* trackClip(const std::vector<engine::AudioClip*>& clips,
                                 std::int32_t track) const;
    // The loudest the music may be: the player's music volume.
    float ceiling() const;
    void playFromStart(engine::AudioClip* clip);
    // The volume after this frame's fade, clip changes included.
    float fadedVolume(float v);
};

} // namespace audio
