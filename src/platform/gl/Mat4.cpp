// Matrix construction and products.
#include "platform/gl/Mat4.h"

#include <cmath>
#include <numbers>

namespace platform::gl {

using engine::Quat;
using engine::Vec3;

// Builds the matrices that place objects, look through a camera and project, and multiplies,
// applies and inverts them. Points are column vectors, so the right-hand matrix of a product acts
// first and a full chain reads projection * view * model. A placement matrix holds the scaled axes
// in its first three columns and the position in the last, while a view matrix undoes such a
// placement for a camera without scale. The results are plain values with no shared state.
Mat4 Mat4::trs(Vec3 position, Quat rotation, Vec3 scale) {
    Vec3 x = rotation * Vec3::right() * scale.x;
    Vec3 y = rotation * Vec3::up() * scale.y;
    Vec3 z = rotation * Vec3::forward() * scale.z;
    Mat4 r;
    r.m = {x.x, x.y, x.z, 0, y.x,        y.y,        y.z,        0,
           z.x, z.y, z.z, 0, position.x, position.y, position.z, 1};
    return r;
}

// The last column is the eye measured along each view axis and negated, which brings the eye to
// the origin. With no rotation and the eye at (0, 0, -10), the world's origin lands at z = 10, in
// front of the view. The transpose is an inverse only for a pure rotation, so the quaternion must
// have unit length.
Mat4 Mat4::view(Vec3 eye, Quat rotation) {
    Vec3 x = rotation * Vec3::right(), y = rotation * Vec3::up(), z = rotation * Vec3::forward();
    Mat4 r;
    // The rows are the view's axes: the inverse of a rotation is its transpose.
    r.m = {x.x, y.x, z.x, 0, x.y,          y.y,          z.y,          0,
           x.z, y.z, z.z, 0, -dot(x, eye), -dot(y, eye), -dot(z, eye), 1};
    return r;
}

Mat4 Mat4::perspective(float fovYDegrees, float aspect, float nearClip, float farClip) {
    float f = 1.0f / std::tan(fovYDegrees * 0.5f * std::numbers::pi_v<float> / 180.0f);
    Mat4 r;
    // Clears the identity's diagonal. A 1 left at (3, 3) would make w = z + 1 and spoil the
    // divide.
    r.m = {};
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    // Looking along +Z, so w = +z and depth grows with z.
    r.at(2, 2) = (farClip + nearClip) / (farClip - nearClip);
    // With near 1 and far 3 the two depth terms are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3
    // gives 3 / 3 = 1. Equal clip distances would divide by zero.
    r.at(2, 3) = -2 * farClip * nearClip / (farClip - nearClip);
    r.at(3, 2) = 1;
    return r;
}

Mat4 Mat4::orthographic(float halfWidth, float halfHeight, float nearClip, float farClip) {
    return orthographicBox(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClip, farClip);
}

// Starts from the identity, whose last row keeps w at 1, so the perspective divide changes
// nothing. Each axis is scaled and shifted on its own: left 0 and right 10 give x * 0.2 - 1,
// taking 0 to -1 and 10 to 1. Opposite sides must differ, or the scale divides by zero.
Mat4 Mat4::orthographicBox(float left, float right, float bottom, float top, float nearClip,
                           float farClip) {
    Mat4 r;
    r.at(0, 0) = 2 / (right - left);
    r.at(1, 1) = 2 / (top - bottom);
    r.at(2, 2) = 2 / (farClip - nearClip);
    r.at(0, 3) = -(right + left) / (right - left);
    r.at(1, 3) = -(top + bottom) / (top - bottom);
    r.at(2, 3) = -(farClip + nearClip) / (farClip - nearClip);
    return r;
}

Mat4 Mat4::operator*(const Mat4& b) const {
    Mat4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += at(row, k) * b.at(k, col);
            r.at(row, col) = sum;
        }
    return r;
}

Vec3 Mat4::transformPoint(Vec3 p) const {
    float out[4];
    for (int row = 0; row < 4; ++row)
        out[row] = at(row, 0) * p.x + at(row, 1) * p.y + at(row, 2) * p.z + at(row, 3);
    float w = out[3] != 0 ? out[3] : 1e-9f;
    return {out[0] / w, out[1] / w, out[2] / w};
}

std::optional<Mat4> Mat4::inverse() const {
    // Cofactors of the column-major array, then the adjugate over the determinant.
    const auto& a = m;
    Mat4 r;
    auto& i = r.m;
    i[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
           a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    i[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    i[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
           a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    i[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    i[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    i[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
           a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    i[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
           a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    i[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
            a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    i[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] +
           a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    i[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
           a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    i[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
            a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    i[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
            a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    i[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
           a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    i[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] +
           a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    i[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] -
            a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    i[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] +
            a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The first row of the adjugate times the first column of the matrix gives the determinant, so
    // the cofactors above are reused.
    float determinant = a[0] * i[0] + a[1] * i[4] + a[2] * i[8] + a[3] * i[12];
    // Only an exact zero, an overflow or a NaN is refused. A uniform scale of 0.001 has a
    // determinant near 1e-9 and still inverts.
    if (determinant == 0 || !std::isfinite(determinant)) return std::nullopt;
    for (float& value : i) value /= determinant;
    return r;
}

} // namespace platform::gl
