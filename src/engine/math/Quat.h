// Quat: a 32-bit float rotation, with Euler angles in degrees applied Z, then X, then Y.
#pragma once

#include "engine/math/Vec3.h"

namespace engine {

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat identity() { return {0, 0, 0, 1}; }
    // Right-hand rotation by `degrees` about `axis` (+90 about +X carries +Y to +Z).
    static Quat angleAxis(float degrees, Vec3 axis);
    // Rotation from Euler angles in degrees: Z first, then X, then Y (all about world axes).
    static Quat euler(Vec3 degrees);
    static Quat euler(float x, float y, float z) { return euler({x, y, z}); }
    // Rotation whose +Z points along `forward` and whose +Y lies towards `up`.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());

    // Euler angles in degrees read back in 0..360, so that euler(eulerAngles()) is this rotation.
    Vec3 eulerAngles() const;

    constexpr Quat conjugate() const { return {-x, -y, -z, w}; }
    Quat inverse() const;
    Quat normalized() const;
    constexpr bool exactlyEquals(Quat o) const {
        return x == o.x && y == o.y && z == o.z && w == o.w;
    }

    // Composition: (a * b) applies b first, then a.
    constexpr Quat operator*(Quat b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
                w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    Vec3 operator*(Vec3 v) const;
};

constexpr float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
// Angle in degrees (0..180) between two rotations.
float angleBetween(Quat a, Quat b);
Quat slerp(Quat a, Quat b, float t);
Quat rotateTowards(Quat from, Quat to, float maxDegrees);

} // namespace engine
