// Notes are found by scanning each voice for a note and the holds after it.
#include "SongRenderer.h"

#include <cmath>

namespace sounds {

// Turns one part into samples by walking its voices over a shared buffer, where
// Instrument::addNote is handed each note with its start and length. A shorter voice repeats
// because its steps are read modulo its own count. Holds are folded into the note before them, so
// a hold with no note before it stays silent.
std::vector<float> SongRenderer::render(const Score::Song& song, const Score::Part& part,
                                        int sampleRate) {
    const std::size_t steps = part.length();
    const double stepSamples = song.stepSeconds() * sampleRate;
    // Rounded once from the whole length, so fractions don't pile up: 16 steps of 6013.64 samples
    // give 96218, not 16 × 6014 = 96224.
    const auto loopSamples = static_cast<std::size_t>(std::llround(steps * stepSamples));
    std::size_t size = loopSamples;
    if (!part.loop) size += static_cast<std::size_t>(2.0 * sampleRate); // room for the tails
    std::vector<float> out(size, 0.0f);
    for (const Score::Voice& voice : part.voices) {
        const std::size_t n = voice.steps.size();
        for (std::size_t i = 0; i < steps; ++i) {
            const Score::Step& step = voice.steps[i % n];
            if (step.kind != Score::Step::Kind::Note) continue;
            std::size_t held = 1;
            while (i + held < steps && voice.steps[(i + held) % n].kind == Score::Step::Kind::Hold)
                ++held;
            const auto start = static_cast<std::size_t>(std::llround(i * stepSamples));
            const auto seconds = static_cast<float>(held) * song.stepSeconds();
            for (int midi : step.notes) {
                // Equal temperament around note 69 at 440 Hz; a drum hit's 60 gives about 261.6
                // Hz.
                float hz = 440 * std::pow(2.0f, static_cast<float>(midi - 69) / 12);
                Instrument::addNote(voice.instrument, hz, seconds, voice.gain, sampleRate, start,
                                    part.loop, out);
            }
        }
    }
    if (!part.loop) {
        // Trim the silent end of a part that plays once.
        while (out.size() > loopSamples && std::fabs(out.back()) < 1e-4f) out.pop_back();
    }
    return out;
}

} // namespace sounds
