// Following the engine's sound sources with OpenAL.
#include "platform/al/AlAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace platform::al {

namespace {
ALuint newSource() {
    ALuint source = 0;
    alGenSources(1, &source);
    // Sounds are not placed in space: they play as recorded, centred on the listener.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    return source;
}
} // namespace

// Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached to a
// source.
AlAudioBackend::~AlAudioBackend() {
    for (auto& [source, mirror] : mirrors_) alDeleteSources(1, &mirror.source);
    for (Voice& v : oneShots_) alDeleteSources(1, &v.source);
    for (ALuint v : idleVoices_) alDeleteSources(1, &v);
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
}

// Uploads a clip's samples on first use and keeps the buffer under the clip's address, so later
// plays of the same clip share it.
ALuint AlAudioBackend::buffer(const engine::AudioClip& clip) {
    auto it = buffers_.find(&clip);
    if (it != buffers_.end()) return it->second;
    clip.length(); // a clip waiting to be decoded is decoded before its first play
    ALuint id = 0;
    alGenBuffers(1, &id);
    alBufferData(id, clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                 clip.samples.data(),
                 static_cast<ALsizei>(clip.samples.size() * sizeof(std::int16_t)), clip.sampleRate);
    buffers_.emplace(&clip, id);
    return id;
}

// Reuses a voice that sync has retired, and makes a new source only when none is idle.
ALuint AlAudioBackend::freeVoice() {
    if (idleVoices_.empty()) return newSource();
    ALuint v = idleVoices_.back();
    idleVoices_.pop_back();
    return v;
}

// Brings one OpenAL source in line with its engine source by comparing the play and one-shot
// counters with those remembered from the last sync. The main clip plays on the mirror's own
// source, while each one-shot gets a separate voice, so they can overlap.
void AlAudioBackend::syncSource(const engine::AudioSource& s, Mirror& m, double now) {
    if (!m.source) m.source = newSource();
    alSourcef(m.source, AL_GAIN, std::max(0.0f, s.volume));
    alSourcei(m.source, AL_LOOPING, s.looping() ? AL_TRUE : AL_FALSE);
    bool playing = s.isPlaying();
    // The counter reveals a restart between two syncs, where isPlaying is true both times. The
    // source is stopped first, since OpenAL does not let the buffer of a playing source be
    // changed.
    if (s.playCount() != m.playCount) {
        m.playCount = s.playCount();
        alSourceStop(m.source);
        if (playing) {
            alSourcei(m.source, AL_BUFFER, static_cast<ALint>(buffer(*s.clip)));
            alSourcePlay(m.source);
        }
    } else if (m.playing && !playing) {
        // No new play was asked for, but the engine's source has stopped since the last sync.
        alSourceStop(m.source);
    }
    m.playing = playing;
    // The newest one-shots are at the end of the source's list.
    std::uint64_t fresh = s.oneShotCount() - m.oneShotCount;
    m.oneShotCount = s.oneShotCount();
    const auto& shots = s.oneShots();
    // If the counter went from 5 to 7 and the list holds 3 shots, fresh is 2 and first is 1, so
    // the last two are played. The min keeps the subtraction from wrapping below zero when the
    // list holds fewer shots than were counted.
    size_t first = shots.size() - std::min<size_t>(shots.size(), fresh);
    for (size_t i = first; i < shots.size(); ++i) {
        const engine::AudioSource::OneShot& shot = shots[i];
        ALuint voice = freeVoice();
        alSourcei(voice, AL_LOOPING, AL_FALSE);
        alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer(*shot.clip)));
        alSourcef(voice, AL_GAIN, std::max(0.0f, shot.volume));
        alSourcePlay(voice);
        oneShots_.push_back({voice, shot.startTime + shot.clip->length()});
    }
    (void)now;
}

void AlAudioBackend::sync(const engine::World& world) {
    double now = world.clock().time;
    // Every mirror starts out unmarked, the walk over the active objects marks those still in use,
    // and the loop after it removes the rest.
    for (auto& [source, mirror] : mirrors_) mirror.seen = false;
    world.forEachActive([&](engine::SceneObject& object) {
        for (auto* source : object.getAll<engine::AudioSource>()) {
            Mirror& mirror = mirrors_[source];
            mirror.seen = true;
            syncSource(*source, mirror, now);
        }
    });
    // Sources gone inactive or destroyed fall silent.
    for (auto it = mirrors_.begin(); it != mirrors_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        // Only the mirror is used here, not the engine source behind the key, as that may already
        // be destroyed.
        alSourceStop(it->second.source);
        alDeleteSources(1, &it->second.source);
        it = mirrors_.erase(it);
    }
    // One-shots end by game time, so a device that is never mixed does not pile them up.
    std::erase_if(oneShots_, [&](const Voice& v) {
        // A shot started at 2.0 that lasts 0.5 is retired by the first sync at 2.5 or later. Its
        // buffer is detached before the voice goes back to the idle list for freeVoice.
        if (v.endTime > now) return false;
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        idleVoices_.push_back(v.source);
        return true;
    });
}

// Counts as of the last sync: one-shots not yet retired, plus mirrors whose main clip was playing.
int AlAudioBackend::voiceCount() const {
    int playing = static_cast<int>(oneShots_.size());
    for (auto& [source, mirror] : mirrors_) playing += mirror.playing ? 1 : 0;
    return playing;
}

} // namespace platform::al
