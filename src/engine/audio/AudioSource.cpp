// Playback state of a sound source, timed by the world's clock.
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace engine {

// Playback is worked out from the clock, not advanced each frame: play() stores a start time, and
// isPlaying() and playbackTime() compare it with now(), which is 0 outside a world. playing_ stays
// set after a clip runs out, so isPlaying() checks the length too. One-shots have their own list,
// cleared of finished entries when another is added.
double AudioSource::now() const { return object().world() ? world().clock().time : 0.0; }

void AudioSource::play() {
    playing_ = clip != nullptr;
    startTime_ = now();
    ++playCount_;
}

void AudioSource::stop() { playing_ = false; }

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip) return false;
    if (loop) return true;
    return now() - startTime_ < clip->length();
}

double AudioSource::playbackTime() const {
    if (!isPlaying()) return 0;
    double elapsed = now() - startTime_;
    double length = clip->length();
    // Takes off the whole loops already played: 5 seconds into a 2-second clip gives 5 - 2 * 2 =
    // 1.
    return loop && length > 0 ? elapsed - length * static_cast<long long>(elapsed / length)
                              : elapsed;
}

void AudioSource::playOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot) return;
    forgetFinishedOneShots();
    oneShots_.push_back({oneShot, volume * volumeScale, now()});
    ++oneShotCount_;
}

void AudioSource::forgetFinishedOneShots() {
    double t = now();
    std::erase_if(oneShots_, [t](const OneShot& s) { return t - s.startTime >= s.clip->length(); });
}

void AudioSource::onActiveChanged(bool activeInHierarchy) {
    if (activeInHierarchy && playOnAwake && !playing_) play();
    if (!activeInHierarchy) playing_ = false;
}

void AudioSource::declareFields(Fields& f) {
    f("clip", clip)("volume", volume)("loop", loop)("playOnAwake", playOnAwake);
}

} // namespace engine
