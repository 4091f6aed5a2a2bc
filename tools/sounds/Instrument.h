// Instrument: the voices the music is written for, each a small additive, FM or noise synth.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace sounds {

class Instrument {
public:
    enum class Kind { Pluck, Bell, Pad, Bass, Lead, Kick, Snare, Hat };

    static std::optional<Kind> byName(std::string_view name);
    // Seconds a note keeps sounding after it is released.
    static float releaseSeconds(Kind kind);
    // Adds one note into `out` from sample `start`: `held` seconds long plus its release.
    // A looping section wraps the tail round to its start, so the seam is inaudible.
    static void addNote(Kind kind, float hz, float held, float gain, int sampleRate,
                        std::size_t start, bool wrap, std::vector<float>& out);

private:
    static float sample(Kind kind, float hz, float t, float held, float noise);
};

} // namespace sounds
