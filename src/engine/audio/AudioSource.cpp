// Playback state of a sound source, timed by the world's clock.
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

double AudioSource::now() const { return object().world() ? world().clock().time : 0.0; }

// The count goes up on a restart too, which lets a backend notice one although isPlaying() stayed
// true.
void AudioSource::play() {
    playing_ = clip != nullptr;
    startTime_ = now();
    ++playCount_;
}

void AudioSource::stop() { playing_ = false; }

void AudioSource::setLoop(bool on) {
    if (on == loop_) return;
    if (!on && isPlaying()) {
        // The passes already heard count as played: the one under way becomes the last.
        double length = clip->length();
        // Moves the start to that of the current pass: a 2 s clip started at 10 and switched at 15
        // gets start 14 and ends at 16.
        if (length > 0) startTime_ += length * std::floor((now() - startTime_) / length);
    }
    // playing_ stays true after a clip has run out, so without this line turning looping on would
    // bring it back.
    if (on && !isPlaying()) playing_ = false;
    loop_ = on;
}

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip) return false;
    if (loop_) return true;
    return now() - startTime_ < clip->length();
}

double AudioSource::playbackTime() const {
    if (!isPlaying()) return 0;
    double elapsed = now() - startTime_;
    double length = clip->length();
    return loop_ && length > 0 ? elapsed - length * static_cast<long long>(elapsed / length)
                               : elapsed;
}

void AudioSource::playOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot) return;
    // Finished entries are dropped only here, so oneShots() can still list some that have ended.
    forgetFinishedOneShots();
    // The volume is fixed now; later changes to `volume` leave this entry alone.
    oneShots_.push_back({oneShot, volume * volumeScale, now()});
    ++oneShotCount_;
}

void AudioSource::forgetFinishedOneShots() {
    double t = now();
    std::erase_if(oneShots_, [t](const OneShot& s) { return t - s.startTime >= s.clip->length(); });
}

void AudioSource::onActiveChanged(bool activeInHierarchy) {
    // Testing playing_ keeps an earlier play() from being restarted on activation.
    if (activeInHierarchy && playOnAwake && !playing_) play();
    if (!activeInHierarchy) playing_ = false;
}

void AudioSource::declareFields(Fields& f) {
    f("clip", clip)("volume", volume)("loop", loop_)("playOnAwake", playOnAwake);
}

} // namespace engine
