// Each voice is a formula of time since the note began; percussion mixes in seeded noise.
#include "Instrument.h"

#include "Filter.h"
#include "Noise.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sounds {
namespace {

constexpr float TWO_PI = 2 * std::numbers::pi_v<float>;

float sine(float hz, float t) { return std::sin(TWO_PI * hz * t); }

// Attack, then full level while held, then an exponential fade after release.
float gate(float t, float held, float attack, float release) {
    float a = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
    if (t <= held) return a;
    return a * std::exp(-(t - held) * 5 / release);
}

} // namespace

std::optional<Instrument::Kind> Instrument::byName(std::string_view name) {
    static constexpr std::pair<std::string_view, Kind> NAMES[] = {
        {"pluck", Kind::Pluck}, {"bell", Kind::Bell}, {"pad", Kind::Pad},     {"bass", Kind::Bass},
        {"lead", Kind::Lead},   {"kick", Kind::Kick}, {"snare", Kind::Snare}, {"hat", Kind::Hat}};
    for (auto [n, k] : NAMES)
        if (n == name) return k;
    return std::nullopt;
}

float Instrument::releaseSeconds(Kind kind) {
    switch (kind) {
    case Kind::Pluck:
        return 1.2f;
    case Kind::Bell:
        return 2.0f;
    case Kind::Pad:
        return 0.8f;
    case Kind::Bass:
        return 0.25f;
    case Kind::Lead:
        return 0.3f;
    case Kind::Kick:
        return 0.4f;
    case Kind::Snare:
        return 0.3f;
    case Kind::Hat:
        return 0.1f;
    }
    return 0.5f;
}

float Instrument::sample(Kind kind, float hz, float t, float held, float noise) {
    switch (kind) {
    case Kind::Pluck: {
        // Upper harmonics die first, as on a plucked string.
        float v = 0;
        for (int k = 1; k <= 5; ++k) {
            auto fk = static_cast<float>(k);
            v += sine(hz * fk, t) * std::exp(-t * (2.5f + 2.0f * fk)) / fk;
        }
        return v * std::min(1.0f, t * 300) * gate(t, held + 0.6f, 0, 0.4f);
    }
    case Kind::Bell: {
        // Inharmonic partials give the mallet-on-metal colour.
        float v = sine(hz, t) * std::exp(-t * 1.8f) +
                  0.35f * sine(hz * 2.76f, t) * std::exp(-t * 4) +
                  0.15f * sine(hz * 5.4f, t) * std::exp(-t * 7);
        return v * std::min(1.0f, t * 500);
    }
    case Kind::Pad: {
        // Two slightly detuned soft saws breathe against each other.
        float v = 0;
        for (int k = 1; k <= 6; ++k) {
            auto fk = static_cast<float>(k);
            v += (sine(hz * fk, t) + sine(hz * 1.004f * fk, t + 0.1f)) / (fk * fk);
        }
        return 0.5f * v * gate(t, held, 0.35f, 0.8f);
    }
    case Kind::Bass: {
        float v = sine(hz, t) + 0.3f * sine(2 * hz, t) * std::exp(-t * 6);
        return v * gate(t, held, 0.008f, 0.25f) * (0.7f + 0.3f * std::exp(-t * 4));
    }
    case Kind::Lead: {
        // FM with a brightness that settles, and a vibrato that comes in late.
        float index = 0.6f + 1.6f * std::exp(-t * 6);
        float vibrato = t > 0.25f ? 0.004f * sine(5.5f, t) : 0;
        float phase = TWO_PI * hz * (1 + vibrato) * t;
        float v = std::sin(phase + index * std::sin(2 * phase));
        return v * gate(t, held, 0.02f, 0.3f);
    }
    case Kind::Kick: {
        // The pitch falls from 135 Hz to 45 Hz: the integral of that sweep is the phase.
        float phase = TWO_PI * (45 * t + 90 * (1 - std::exp(-t * 30)) / 30);
        return std::sin(phase) * std::exp(-t * 9) * std::min(1.0f, t * 2000);
    }
    case Kind::Snare:
        return (0.6f * noise + 0.5f * sine(190, t)) * std::exp(-t * 16);
    case Kind::Hat:
        return noise * std::exp(-t * 45);
    }
    return 0;
}

void Instrument::addNote(Kind kind, float hz, float held, float gain, int sampleRate,
                         std::size_t start, bool wrap, std::vector<float>& out) {
    const auto rate = static_cast<float>(sampleRate);
    const auto length = static_cast<std::size_t>((held + releaseSeconds(kind)) * rate);
    const std::size_t size = out.size();
    if (size == 0) return;
    Noise noise(static_cast<std::uint32_t>(start * 2654435761u + 17));
    // Hats are bright: the noise goes through a high-pass; the snare through a band.
    Filter shape(rate, 0.8f);
    shape.setCutoff(kind == Kind::Hat ? 7000.0f : 1800.0f);
    for (std::size_t i = 0; i < length; ++i) {
        std::size_t at = start + i;
        if (at >= size) {
            if (!wrap) break;
            at %= size;
        }
        float n = 0;
        if (kind == Kind::Hat || kind == Kind::Snare) {
            shape.process(noise.next());
            n = kind == Kind::Hat ? shape.high() : shape.band();
        }
        out[at] += gain * sample(kind, hz, static_cast<float>(i) / rate, held, n);
    }
}

} // namespace sounds
