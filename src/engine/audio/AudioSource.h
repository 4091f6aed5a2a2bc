// AudioSource: plays a clip, looping or once, plus overlapping one-shots, at a volume.
//
// The source keeps its own playback clock in game time, so whether it is playing is the same
// with or without a sound device; an audio backend mirrors what it says.
#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace engine {

struct AudioClip;

class AudioSource : public Component {
public:
    AudioClip* clip = nullptr;
    float volume = 1; // 0..1
    bool playOnAwake = false;

    // Plays `clip` from its start (restarting it if it was playing).
    void play();
    void stop();
    bool isPlaying() const;
    // Looping switched off lets the pass under way play to its end, however often the clip
    // has looped before; switched on, it leaves a clip that has already ended stopped.
    void setLoop(bool on);
    bool looping() const { return loop_; }
    // Plays a clip once over whatever else plays, at volume × volumeScale.
    void playOneShot(AudioClip* oneShot, float volumeScale = 1);
    // Seconds into the current clip.
    double playbackTime() const;

    // What a backend needs to mirror the source. Counters tell it what started since it looked.
    struct OneShot {
        AudioClip* clip;
        float volume;
        double startTime;
    };
    std::uint64_t playCount() const { return playCount_; }
    double startTime() const { return startTime_; }
    const std::vector<OneShot>& oneShots() const { return oneShots_; }
    std::uint64_t oneShotCount() const { return oneShotCount_; }

    void declareFields(Fields& f) override;
    void onActiveChanged(bool activeInHierarchy) override;

private:
    double now() const;
    void forgetFinishedOneShots();
    bool loop_ = false;
    bool playing_ = false;
    double startTime_ = 0;
    std::uint64_t playCount_ = 0;
    std::uint64_t oneShotCount_ = 0;
    std::vector<OneShot> oneShots_;
};

} // namespace engine
