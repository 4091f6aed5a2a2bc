// Opening OpenAL devices, with a silent fallback.
#include "platform/al/AlDevice.h"

#include <AL/alext.h>

#include <iostream>

namespace platform::al {

namespace {
// The game adds no reverb or other effects, so no voice needs the mixer's effect sends.
#ifdef ALC_MAX_AUXILIARY_SENDS
const ALCint NO_EFFECT_SENDS[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
#else
// OpenAL attribute lists are key and value pairs closed by a zero, so this one requests nothing.
const ALCint NO_EFFECT_SENDS[] = {0}; // an OpenAL without effects
#endif
} // namespace

// Tries the default device first and falls back to loopback if either the device or its context
// cannot be created. The result is null only when the loopback device fails too.
std::unique_ptr<AlDevice> AlDevice::openSystem() {
    if (ALCdevice* device = alcOpenDevice(nullptr)) {
        if (ALCcontext* context = alcCreateContext(device, NO_EFFECT_SENDS)) {
            std::unique_ptr<AlDevice> result(new AlDevice());
            result->device_ = device;
            result->context_ = context;
            // The device chooses its own mixing rate, so it is read back rather than assumed.
            alcGetIntegerv(device, ALC_FREQUENCY, 1, &result->sampleRate_);
            result->makeCurrent();
            return result;
        }
        alcCloseDevice(device);
    }
    std::string error;
    auto silent = openLoopback(44100, &error);
    std::cerr << "pebblix: no sound device found; the game plays silently"
              << (silent ? "" : " (" + error + ")") << "\n";
    if (silent) silent->silent_ = true;
    return silent;
}

std::unique_ptr<AlDevice> AlDevice::openLoopback(int sampleRate, std::string* error) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        if (error) *error = "OpenAL has no loopback devices";
        return nullptr;
    }
    // Extension functions are looked up at run time, since the OpenAL library in use may not have
    // them.
    auto openLoopbackDevice = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = openLoopbackDevice ? openLoopbackDevice(nullptr) : nullptr;
    if (!device || !render) {
        if (error) *error = "cannot open an OpenAL loopback device";
        return nullptr;
    }
    // Stereo and 16-bit must match renderSamples, which reserves two int16 values per frame. HRTF
    // is off, so the mix gets no headphone filtering.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
#ifdef ALC_MAX_AUXILIARY_SENDS
                                 ALC_MAX_AUXILIARY_SENDS,
                                 0,
#endif
                                 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        // No AlDevice owns the device yet, so it has to be closed by hand.
        alcCloseDevice(device);
        if (error)
            *error = "cannot mix stereo 16-bit sound at " + std::to_string(sampleRate) + " Hz";
        return nullptr;
    }
    std::unique_ptr<AlDevice> result(new AlDevice());
    result->device_ = device;
    result->context_ = context;
    result->render_ = render;
    result->sampleRate_ = sampleRate;
    result->makeCurrent();
    return result;
}

// The order matters: a context must not be current when destroyed, and a device can close only
// after its contexts are gone. Another device's current context is left alone.
AlDevice::~AlDevice() {
    if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
    if (context_) alcDestroyContext(context_);
    if (device_) alcCloseDevice(device_);
}

// Does nothing on a real sound device, where render_ is null. Otherwise the buffer grows before
// mixing: 441 frames add 882 values after what `out` already holds.
void AlDevice::renderSamples(int frames, std::vector<std::int16_t>& out) {
    if (!render_ || frames <= 0) return;
    size_t start = out.size();
    out.resize(start + static_cast<size_t>(frames) * 2);
    render_(device_, out.data() + start, frames);
}

} // namespace platform::al
