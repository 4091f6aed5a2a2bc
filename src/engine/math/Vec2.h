// Vec2: a 32-bit float 2D vector for screen and interface positions.
#pragma once

#include <cmath>

namespace engine {

// Does float arithmetic on x and y by value; += is the one operator that changes a vector in
// place. normalized builds on magnitude, which builds on sqrMagnitude, so comparing squared
// lengths saves the square root.
struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr bool exactlyEquals(Vec2 o) const { return x == o.x && y == o.y; }

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vec2 normalized() const {
        float m = magnitude();
        // A length of 1e-5 or less gives the zero vector, which avoids dividing by zero; (3, 4)
        // has length 5 and gives (0.6, 0.8).
        return m > 1e-5f ? *this / m : Vec2{};
    }
};

constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

} // namespace engine
