// Rgba: a colour with 32-bit float components from 0 to 1.
#pragma once

namespace engine {

// Holds a colour as a plain value whose operations return new colours; nothing clamps a component
// to 0..1.
struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Rgba() = default;
    constexpr Rgba(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Rgba white() { return {1, 1, 1, 1}; }
    static constexpr Rgba black() { return {0, 0, 0, 1}; }
    static constexpr Rgba clear() { return {0, 0, 0, 0}; }

    constexpr Rgba withAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Rgba&) const = default;
};

// Alpha blends like the other components, and t isn't clamped: black to clear at 0.25 gives alpha
// 0.75.
constexpr Rgba lerp(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

} // namespace engine
