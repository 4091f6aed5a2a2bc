// AlDevice: an OpenAL device and context — the sound card, or a silent stand-in without one.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::al {

class AlDevice {
public:
    // The default sound device. Without one the game plays silently: a loopback device that
    // nobody listens to stands in, and stderr says so once.
    static std::unique_ptr<AlDevice> openSystem();
    // A device that mixes only when asked (renderSamples), faster than real time and the same
    // on every run: for tests, headless runs and recording. nullptr when OpenAL lacks it.
    static std::unique_ptr<AlDevice> openLoopback(int sampleRate, std::string* error);
    ~AlDevice();
    AlDevice(const AlDevice&) = delete;
    AlDevice& operator=(const AlDevice&) = delete;

    bool silent() const { return silent_; }
    bool isLoopback() const { return render_ != nullptr; }
    int sampleRate() const { return sampleRate_; }
    // Loopback only: mixes `frames` stereo 16-bit frames and appends them to `out`.
    void renderSamples(int frames, std::vector<std::int16_t>& out);
    void makeCurrent() { alcMakeContextCurrent(context_); }

private:
    AlDevice() = default;
    using RenderSamples = void (*)(ALCdevice*, ALCvoid*, ALCsizei);
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    RenderSamples render_ = nullptr;
    int sampleRate_ = 0;
    bool silent_ = false;
};

} // namespace platform::al
