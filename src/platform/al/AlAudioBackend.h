// AlAudioBackend: mirrors every active AudioSource of a world onto OpenAL sources.
//
// The engine's sources keep their own game-time playback state; each frame this starts what
// was played since the last look (clip, volume, loop, from the start), stops what stopped and
// plays each new one-shot on a voice of its own, so one-shots overlap.
#pragma once

#include <AL/al.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {
class World;
class AudioSource;
struct AudioClip;
} // namespace engine

namespace platform::al {

class AlAudioBackend {
public:
    // Works on the current OpenAL context, which must outlive it.
    AlAudioBackend() = default;
    ~AlAudioBackend();
    AlAudioBackend(const AlAudioBackend&) = delete;
    AlAudioBackend& operator=(const AlAudioBackend&) = delete;

    void sync(const engine::World& world);
    // Voices sounding now: playing sources and unfinished one-shots.
    int voiceCount() const;

private:
    struct Mirror {
        ALuint source = 0;
        std::uint64_t playCount = 0, oneShotCount = 0;
        bool playing = false;
        bool seen = false;
    };
    struct Voice {
        ALuint source;
        double endTime; // game time
    };
    ALuint buffer(const engine::AudioClip& clip);
    ALuint freeVoice();
    void syncSource(const engine::AudioSource& source, Mirror& mirror, double now);

    std::unordered_map<const engine::AudioSource*, Mirror> mirrors_;
    std::unordered_map<const engine::AudioClip*, ALuint> buffers_;
    std::vector<Voice> oneShots_;
    std::vector<ALuint> idleVoices_;
};

} // namespace platform::al
