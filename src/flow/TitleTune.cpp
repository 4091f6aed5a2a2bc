// Synthesises the title loop: a pentatonic arpeggio of plucks over a quiet fifth.
#include "flow/TitleTune.h"

#include <array>
#include <cmath>
#include <numbers>

namespace flow {

engine::AudioClip TitleTune::make(int sampleRate) {
    constexpr float TWO_PI = 2 * std::numbers::pi_v<float>;
    constexpr float BEAT_SECONDS = 0.375f;
    // Semitones above A3 (220 Hz): two bars that rise and settle back, so the loop is seamless.
    constexpr std::array<int, 16> NOTES{0, 7, 12, 16, 14, 12, 7, 9, 5, 12, 17, 16, 14, 9, 7, 4};
    engine::AudioClip clip;
    clip.name = "title";
    clip.sampleRate = sampleRate;
    const auto rate = static_cast<float>(sampleRate);
    const int beatSamples = static_cast<int>(BEAT_SECONDS * rate);
    const int total = beatSamples * static_cast<int>(NOTES.size());
    clip.samples.resize(static_cast<size_t>(total));
    for (int i = 0; i < total; ++i) {
        float t = static_cast<float>(i) / rate;
        // Whole cycles of the drone over the loop keep the seam silent.
        float loopSeconds = static_cast<float>(total) / rate;
        float droneHz = std::round(110 * loopSeconds) / loopSeconds;
        float drone =
            0.12f * (std::sin(TWO_PI * droneHz * t) + 0.5f * std::sin(TWO_PI * droneHz * 1.5f * t));
        int beat = i / beatSamples;
        float sinceNote = static_cast<float>(i % beatSamples) / rate;
        float hz = 220 * std::pow(2.0f, static_cast<float>(NOTES[static_cast<size_t>(beat)]) / 12);
        float envelope = std::exp(-sinceNote * 5) * std::min(1.0f, sinceNote * 400);
        float pluck = envelope * (0.55f * std::sin(TWO_PI * hz * sinceNote) +
                                  0.2f * std::sin(TWO_PI * 2 * hz * sinceNote));
        clip.samples[static_cast<size_t>(i)] = static_cast<std::int16_t>((drone + pluck) * 14000);
    }
    return clip;
}

} // namespace flow
