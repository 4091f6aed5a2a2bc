// AudioClip: decoded sound — interleaved 16-bit samples at a sample rate.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples; // interleaved
    // A clip read from a long file (music) may be decoded only when it is first played or
    // measured, so that start-up does not wait for every track. Until then this is set and the
    // fields above are placeholders; ensureDecoded() runs it once.
    std::function<void(AudioClip&)> decodeLater;

    void ensureDecoded() {
        if (!decodeLater) return;
        auto decode = std::exchange(decodeLater, nullptr);
        decode(*this);
    }

    // Seconds of sound; decodes a waiting clip first. Clips live in the resources registry,
    // never as const objects, so measuring one may complete it.
    double length() const {
        const_cast<AudioClip*>(this)->ensureDecoded();
        return sampleRate > 0 && channels > 0
                   ? static_cast<double>(samples.size()) / channels / sampleRate
                   : 0.0;
    }
};

} // namespace engine
