// Mat4: a column-major 4x4 float matrix for model, view and projection transforms.
#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

#include <array>
#include <optional>

namespace platform::gl {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[static_cast<size_t>(col * 4 + row)]; }
    float at(int row, int col) const { return m[static_cast<size_t>(col * 4 + row)]; }
    const float* data() const { return m.data(); }

    static Mat4 identity() { return {}; }
    // Position, rotation and scale: scale first, then rotate, then move.
    static Mat4 trs(engine::Vec3 position, engine::Quat rotation, engine::Vec3 scale);
    // World to view: the view looks along +Z with +Y up (the engine's camera convention).
    static Mat4 view(engine::Vec3 eye, engine::Quat rotation);
    // Projections for views that look along +Z; depth maps to -1..1.
    static Mat4 perspective(float fovYDegrees, float aspect, float nearClip, float farClip);
    static Mat4 orthographic(float halfWidth, float halfHeight, float nearClip, float farClip);
    static Mat4 orthographicBox(float left, float right, float bottom, float top, float nearClip,
                                float farClip);

    Mat4 operator*(const Mat4& b) const;
    engine::Vec3 transformPoint(engine::Vec3 p) const; // with the perspective divide
    // None when the matrix flattens space (its determinant is zero).
    std::optional<Mat4> inverse() const;
};

} // namespace platform::gl
