// LoopbackAudio: the real audio backend mixing into memory instead of a sound card.
//
// OpenAL Soft's loopback device mixes only when asked, so a run is faster than real time and
// gives the same samples every time. Mix after each frame for that frame's game time.
#pragma once

#include "platform/al/AlAudioBackend.h"
#include "platform/al/AlDevice.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace platform {

class LoopbackAudio {
public:
    static constexpr int SAMPLE_RATE = 48000;

    static std::unique_ptr<LoopbackAudio> open(std::string* error);

    // Mirrors the world's sources, then mixes `seconds` of sound (the frame just stepped).
    void mixFrame(const engine::World& world, double seconds);
    // Stereo 16-bit samples, interleaved, since the start (while samples are kept).
    const std::vector<std::int16_t>& samples() const { return samples_; }
    // A long headless run keeps nothing it mixed: the sound plays into a small buffer that is
    // reused every frame. Tests and WAV recordings keep every sample (the default).
    void keepSamples(bool keep) { keepSamples_ = keep; }
    // Sample frames (one per channel pair) mixed since the start, kept or not.
    long long mixedFrames() const { return mixedFrames_; }
    // Writes what was mixed as a 16-bit stereo WAV file (atomically); false with `error` set.
    bool writeWav(const std::filesystem::path& file, std::string* error) const;
    al::AlAudioBackend& backend() { return *backend_; }

private:
    LoopbackAudio() = default;
    std::unique_ptr<al::AlDevice> device_;
    std::unique_ptr<al::AlAudioBackend> backend_;
    std::vector<std::int16_t> samples_;
    std::vector<std::int16_t> scratch_; // this frame's samples when they are not kept
    bool keepSamples_ = true;
    long long mixedFrames_ = 0;
    double wantedSeconds_ = 0;
};

} // namespace platform
