// The recipes: damped partials for hits, filtered noise for air, ice and stone, grains for
// crumbling. Variants of one event differ in pitch, timing and noise seed.
#include "EffectLibrary.h"

#include "Filter.h"
#include "Noise.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace sounds {
namespace {

constexpr float TWO_PI = 2 * std::numbers::pi_v<float>;

struct Maker {
    float rate;
    std::vector<float> make(float seconds,
                            const std::function<float(float, std::size_t)>& f) const {
        std::vector<float> out(static_cast<std::size_t>(seconds * rate));
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = f(static_cast<float>(i) / rate, i);
        return out;
    }
};

float sine(float hz, float t) { return std::sin(TWO_PI * hz * t); }
float rise(float t, float attack) { return std::min(1.0f, t / attack); }

// A wooden knock: a few damped body modes and a short noisy contact.
std::vector<float> woodClick(const Maker& m, float pitch, std::uint32_t seed) {
    Noise noise(seed);
    Filter f(m.rate, 1.5f);
    f.setCutoff(3000 * pitch);
    return m.make(0.14f, [&](float t, std::size_t) {
        f.process(noise.next());
        float body = 0.9f * sine(620 * pitch, t) * std::exp(-t * 55) +
                     0.5f * sine(1730 * pitch, t) * std::exp(-t * 90) +
                     0.25f * sine(3100 * pitch, t) * std::exp(-t * 140);
        return (body + 0.8f * f.band() * std::exp(-t * 400)) * rise(t, 0.0008f);
    });
}

// A heavy stone set down: a low falling thump under a dull gritty scrape.
std::vector<float> stoneThud(const Maker& m, float pitch, std::uint32_t seed) {
    Noise noise(seed);
    Filter f(m.rate, 0.7f);
    return m.make(0.5f, [&](float t, std::size_t) {
        f.setCutoff(900 * pitch * std::exp(-t * 6) + 120);
        f.process(noise.next());
        float phase = TWO_PI * pitch * (50 * t + 60 * (1 - std::exp(-t * 25)) / 25);
        float thump = std::sin(phase) * std::exp(-t * 11);
        return (thump + 0.7f * f.low() * std::exp(-t * 14)) * rise(t, 0.002f);
    });
}

// Fire: a soft whoosh of rising noise peppered with crackles.
std::vector<float> fireCrackle(const Maker& m, float pitch, std::uint32_t seed) {
    Noise noise(seed), sparks(seed * 7 + 3);
    Filter whoosh(m.rate, 1.2f), crack(m.rate, 3);
    crack.setCutoff(2500 * pitch);
    float spark = 0;
    return m.make(0.8f, [&](float t, std::size_t) {
        whoosh.setCutoff(400 + 1400 * pitch * std::sin(std::numbers::pi_v<float> * t / 0.8f));
        whoosh.process(noise.next());
        if (sparks.unit() < 0.0025f) spark = 0.6f + 0.6f * sparks.unit();
        spark *= 0.985f;
        crack.process(spark * noise.next());
        float shape = std::sin(std::numbers::pi_v<float> * std::min(1.0f, t / 0.8f));
        return 0.6f * whoosh.band() * shape + 1.6f * crack.band();
    });
}

// Ice: a smooth hiss that glides down, with a faint glassy ring on top.
std::vector<float> iceSlide(const Maker& m, float pitch, std::uint32_t seed) {
    Noise noise(seed);
    Filter f(m.rate, 4);
    return m.make(0.65f, [&](float t, std::size_t) {
        f.setCutoff(5200 * pitch - 2600 * t);
        f.process(noise.next());
        float env = rise(t, 0.04f) * std::exp(-t * 3.5f);
        float ring = 0.12f * sine(2637 * pitch * (1 - 0.05f * t), t) * std::exp(-t * 5);
        return (0.7f * f.band() + ring) * env;
    });
}

// Wind: low breathy noise whose colour swells and falls.
std::vector<float> windGust(const Maker& m, float pitch, std::uint32_t seed) {
    Noise noise(seed);
    Filter f(m.rate, 2);
    const float length = 1.1f;
    return m.make(length, [&](float t, std::size_t) {
        float swell = std::sin(std::numbers::pi_v<float> * t / length);
        f.setCutoff((350 + 700 * swell * swell) * pitch);
        f.process(noise.next());
        return f.band() * swell * swell;
    });
}

// A gear tile turning: a metallic clank, then a ratcheting whirr gliding up or down.
std::vector<float> gearTurn(const Maker& m, bool clockwise) {
    Noise noise(clockwise ? 41u : 43u);
    Filter f(m.rate, 5);
    return m.make(0.7f, [&](float t, std::size_t) {
        float clank =
            (sine(520, t) + 0.7f * sine(1383, t) + 0.5f * sine(2210, t) + 0.3f * sine(3347, t)) *
            std::exp(-t * 18);
        float glide = clockwise ? 1 + 0.5f * t : 1.3f - 0.4f * t;
        float ratchet = std::pow(0.5f + 0.5f * std::sin(TWO_PI * 16 * t), 8.0f);
        f.setCutoff(1400 * glide);
        f.process(noise.next());
        float whirr = (0.35f * sine(180 * glide, t) + 0.8f * f.band()) * ratchet * rise(t, 0.05f) *
                      std::exp(-t * 2.5f);
        return 0.5f * clank * rise(t, 0.001f) + whirr;
    });
}

// A gear die spinning in place: a quick run of small ticks on a rising hum.
std::vector<float> gearSpin(const Maker& m) {
    Noise noise(47);
    Filter f(m.rate, 6);
    f.setCutoff(2600);
    return m.make(0.55f, [&](float t, std::size_t) {
        float ticks = std::pow(0.5f + 0.5f * std::sin(TWO_PI * (20 * t + 12 * t * t)), 14.0f);
        f.process(noise.next());
        float hum = 0.3f * sine(240 + 160 * t, t);
        return (f.band() * ticks + hum * 0.5f) * rise(t, 0.02f) * std::exp(-t * 3);
    });
}

// Crumbling: small gritty grains scattered in time, each a short filtered burst.
std::vector<float> crumble(const Maker& m, float seconds, float density, float lowness,
                           std::uint32_t seed, bool falling) {
    Noise noise(seed), grains(seed * 13 + 5);
    Filter f(m.rate, 1.5f), rumble(m.rate, 0.7f);
    float grain = 0;
    return m.make(seconds, [&](float t, std::size_t) {
        float fade = falling ? std::exp(-t * 3.2f) : std::exp(-t * 9);
        if (grains.unit() < density * fade) grain = 0.4f + 0.6f * grains.unit();
        grain *= 0.99f;
        f.setCutoff((1800 - (falling ? 1100 * t : 0)) / lowness);
        f.process(noise.next() * grain);
        rumble.setCutoff(160);
        rumble.process(noise.next());
        float crack = falling ? 0 : noise.next() * std::exp(-t * 70);
        float low = falling ? 1.8f * rumble.low() * std::exp(-t * 2.5f) * rise(t, 0.05f) : 0;
        return 1.3f * f.band() + 0.6f * crack + low;
    });
}

// An air die's pulse: a whoosh whose colour rises as the air leaves.
std::vector<float> airWhoosh(const Maker& m) {
    Noise noise(61);
    Filter f(m.rate, 2.5f);
    return m.make(0.6f, [&](float t, std::size_t) {
        f.setCutoff(300 * std::pow(8.0f, t / 0.6f));
        f.process(noise.next());
        return f.band() * rise(t, 0.08f) * std::exp(-t * 4);
    });
}

// The pulse striking: a soft pop with a puff after it.
std::vector<float> airBurst(const Maker& m) {
    Noise noise(67);
    Filter f(m.rate, 1);
    return m.make(0.45f, [&](float t, std::size_t) {
        f.setCutoff(2500 * std::exp(-t * 8) + 200);
        f.process(noise.next());
        float phase = TWO_PI * (70 * t + 110 * (1 - std::exp(-t * 20)) / 20);
        return (0.8f * std::sin(phase) * std::exp(-t * 14) + f.low() * std::exp(-t * 7)) *
               rise(t, 0.001f);
    });
}

float bell(float hz, float t) {
    if (t < 0) return 0;
    return (sine(hz, t) * std::exp(-t * 2.5f) + 0.4f * sine(hz * 2.76f, t) * std::exp(-t * 5) +
            0.2f * sine(hz * 5.4f, t) * std::exp(-t * 9)) *
           rise(t, 0.002f);
}

float midiHz(int midi) { return 440 * std::pow(2.0f, static_cast<float>(midi - 69) / 12); }

// The goal marker: two bell notes a fifth apart.
std::vector<float> goalChime(const Maker& m) {
    return m.make(1.3f, [&](float t, std::size_t) {
        return bell(midiHz(88), t) + 0.8f * bell(midiHz(95), t - 0.12f);
    });
}

// A level solved: a rising arpeggio of bells that settles on a chord.
std::vector<float> solvedFlourish(const Maker& m) {
    static constexpr int NOTES[] = {72, 76, 79, 84, 88};
    return m.make(2.0f, [&](float t, std::size_t) {
        float v = 0;
        for (int i = 0; i < 5; ++i) v += bell(midiHz(NOTES[i]), t - 0.09f * static_cast<float>(i));
        return v;
    });
}

// The interface's click: a tiny bright tick.
std::vector<float> uiClick(const Maker& m) {
    return m.make(0.05f, [&](float t, std::size_t) {
        return (sine(2400, t) + 0.5f * sine(4100, t)) * std::exp(-t * 160) * rise(t, 0.0005f);
    });
}

// The menu opening or closing: a soft rising two-tone sweep, rounder than the click.
std::vector<float> uiOpen(const Maker& m) {
    return m.make(0.16f, [&](float t, std::size_t) {
        const float glide = 520 + 900 * t; // the pitch rises through the sound
        return (sine(glide, t) + 0.35f * sine(glide * 2, t)) * std::exp(-t * 22) * rise(t, 0.006f);
    });
}

// Choosing a level: three quick bright notes going up.
std::vector<float> uiLevelSelect(const Maker& m) {
    return m.make(0.36f, [&](float t, std::size_t) {
        float out = 0;
        const float notes[3] = {784, 988, 1319};
        for (int i = 0; i < 3; ++i) {
            const float start = 0.07f * static_cast<float>(i);
            if (t < start) continue;
            const float u = t - start;
            out += (sine(notes[i], u) + 0.3f * sine(notes[i] * 3, u)) * std::exp(-u * 14) *
                   rise(u, 0.003f);
        }
        return out * 0.6f;
    });
}

} // namespace

std::vector<EffectLibrary::Effect> EffectLibrary::makeAll(int sampleRate) {
    const Maker m{static_cast<float>(sampleRate)};
    std::vector<Effect> effects{
        {"dice-click", "Sounds/DiceClick", 0.7f, woodClick(m, 1.0f, 11)},
        {"stone-1", "Sounds/Stone1", 0.85f, stoneThud(m, 1.0f, 21)},
        {"stone-2", "Sounds/Stone2", 0.85f, stoneThud(m, 0.85f, 22)},
        {"fire-1", "Sounds/Fire1", 0.7f, fireCrackle(m, 1.0f, 31)},
        {"fire-2", "Sounds/Fire2", 0.7f, fireCrackle(m, 1.25f, 32)},
        {"ice-1", "Sounds/Ice1", 0.6f, iceSlide(m, 1.0f, 51)},
        {"ice-2", "Sounds/Ice2", 0.6f, iceSlide(m, 0.85f, 52)},
        {"wind-1", "Sounds/Wind1", 0.6f, windGust(m, 1.0f, 71)},
        {"wind-2", "Sounds/Wind2", 0.6f, windGust(m, 1.3f, 72)},
        {"gear-right", "Sounds/GearRight", 0.7f, gearTurn(m, true)},
        {"gear-left", "Sounds/GearLeft", 0.7f, gearTurn(m, false)},
        {"gear-dice", "Sounds/GearDice", 0.6f, gearSpin(m)},
        {"broken-land-1", "Sounds/BrokenLand1", 0.7f, crumble(m, 0.4f, 0.004f, 1.0f, 81, false)},
        {"broken-land-2", "Sounds/BrokenLand2", 0.7f, crumble(m, 0.4f, 0.005f, 1.2f, 82, false)},
        {"broken-fall-1", "Sounds/BrokenFall1", 0.75f, crumble(m, 1.0f, 0.006f, 1.0f, 91, true)},
        {"broken-fall-2", "Sounds/BrokenFall2", 0.75f, crumble(m, 1.0f, 0.005f, 1.3f, 92, true)},
        {"air-pulse", "Sounds/AirPulse", 0.6f, airWhoosh(m)},
        {"air-burst", "Sounds/AirBurst", 0.75f, airBurst(m)},
        {"goal-chime", "Sounds/GoalChime", 0.55f, goalChime(m)},
        {"level-solved", "Sounds/LevelSolved", 0.6f, solvedFlourish(m)},
        {"ui-click", "Sounds/UiClick", 0.45f, uiClick(m)},
        {"ui-open", "Sounds/UiOpen", 0.5f, uiOpen(m)},
        {"ui-level-select", "Sounds/UiLevelSelect", 0.5f, uiLevelSelect(m)},
    };
    // A cut-off tail would click: every sound fades out over its last 15 ms.
    const auto fade = static_cast<std::size_t>(0.015f * m.rate);
    for (Effect& e : effects)
        for (std::size_t i = 0; i < fade && i < e.samples.size(); ++i)
            e.samples[e.samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    return effects;
}

} // namespace sounds
