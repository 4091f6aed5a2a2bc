// Quaternion operations and the Z-X-Y Euler convention.
#include "engine/math/Quat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Builds, combines and reads back rotations held as x, y, z, w quaternions, taking and returning
// angles in degrees and working in radians. The Euler builder and its read-back share one order, Z
// applied first, then X, then Y, so a change to either must be matched in the other. Stepping
// towards a rotation measures the gap with angleBetween and hands the fraction to slerp.
constexpr double DEG = std::numbers::pi / 180.0;

// Degrees into 0..360; -0 and values a rounding step below 360 come back as they are.
float wrapDegrees(double degrees) {
    // fmod keeps the sign of its input: -450 gives -90, which becomes 270.
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0) wrapped += 360.0;
    float result = static_cast<float>(wrapped);
    // Narrowing to float can round up to 360: -1e-9 wraps to 359.999999999, which as a float is
    // 360 and must become 0.
    return result >= 360.0f ? 0.0f : result;
}

} // namespace

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.normalized();
    double half = degrees * DEG * 0.5;
    float s = static_cast<float>(std::sin(half));
    return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(half))};
}

Quat Quat::euler(Vec3 degrees) {
    // Computed in double so that whole right angles come out exact.
    auto about = [](double deg, int axis) {
        double half = deg * DEG * 0.5;
        double s = std::sin(half), c = std::cos(half);
        double v[3] = {0, 0, 0};
        v[axis] = s;
        return std::array<double, 4>{v[0], v[1], v[2], c};
    };
    auto mul = [](std::array<double, 4> a, std::array<double, 4> b) {
        return std::array<double, 4>{a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1],
                                     a[3] * b[1] + a[1] * b[3] + a[2] * b[0] - a[0] * b[2],
                                     a[3] * b[2] + a[2] * b[3] + a[0] * b[1] - a[1] * b[0],
                                     a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2]};
    };
    // The rightmost factor acts first on a vector, hence Z, X, Y.
    auto q = mul(mul(about(degrees.y, 1), about(degrees.x, 0)), about(degrees.z, 2));
    return {static_cast<float>(q[0]), static_cast<float>(q[1]), static_cast<float>(q[2]),
            static_cast<float>(q[3])};
}

Vec3 Quat::eulerAngles() const {
    // Rotation matrix of R = Ry * Rx * Rz; see Quat::euler.
    double qx = x, qy = y, qz = z, qw = w;
    double n = qx * qx + qy * qy + qz * qz + qw * qw;
    if (n < 1e-12) return {};
    // Dividing by the squared length yields the matrix of the normalized quaternion, so the input
    // need not be unit.
    double s = 2.0 / n;
    double m00 = 1 - s * (qy * qy + qz * qz), m01 = s * (qx * qy - qz * qw);
    double m02 = s * (qx * qz + qy * qw);
    double m10 = s * (qx * qy + qz * qw), m11 = 1 - s * (qx * qx + qz * qz);
    double m12 = s * (qy * qz - qx * qw);
    double m20 = s * (qx * qz - qy * qw), m22 = 1 - s * (qx * qx + qy * qy);

    // m12 is minus the sine of X. Rounding may carry it just past 1, where asin would return NaN.
    // As asin covers only -90..90, other angles read back in an equivalent form: (100, 0, 0)
    // becomes (80, 180, 180).
    double sinX = std::clamp(-m12, -1.0, 1.0);
    double ex, ey, ez;
    // Close to straight up or down, Y and Z turn about the same axis: fold all of it into Y
    // so the read-back stays stable instead of splitting noise between the two.
    if (std::abs(sinX) > 0.9999995) {
        ex = sinX > 0 ? 90.0 : -90.0;
        ez = 0.0;
        // At +90 only Y minus Z can be recovered, at -90 only Y plus Z: (90, 30, 10) reads back as
        // (90, 20, 0), and (-90, 30, 10) as (270, 40, 0).
        ey = sinX > 0 ? std::atan2(m01, m00) / DEG : std::atan2(-m01, m00) / DEG;
    } else {
        ex = std::asin(sinX) / DEG;
        ey = std::atan2(m02, m22) / DEG;
        ez = std::atan2(m10, m11) / DEG;
    }
    (void)m20;
    return {wrapDegrees(ex), wrapDegrees(ey), wrapDegrees(ez)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f.sqrMagnitude() == 0) return identity();
    Vec3 r = cross(up, f).normalized();
    if (r.sqrMagnitude() == 0) {
        // Up and forward are parallel: any right angle to forward will do.
        r = cross(std::abs(f.y) < 0.9f ? Vec3::up() : Vec3::right(), f).normalized();
    }
    // Both inputs are unit and perpendicular, so the result needs no normalizing. It is the given
    // up, straightened to a right angle with forward.
    Vec3 u = cross(f, r);
    // Columns r, u, f of the rotation matrix; convert to a quaternion.
    double m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z,
           m22 = f.z;
    // Each branch divides by four times one component, chosen so that it is never near zero: w
    // when the trace is positive, else the one with the largest diagonal entry. Facing (0, 0, -1)
    // with up along Y has trace -1 and takes the m11 branch, where s is 4 and qy is 1.
    double trace = m00 + m11 + m22;
    double qx, qy, qz, qw;
    if (trace > 0) {
        double s = std::sqrt(trace + 1.0) * 2;
        qw = 0.25 * s, qx = (m21 - m12) / s, qy = (m02 - m20) / s, qz = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        double s = std::sqrt(1.0 + m00 - m11 - m22) * 2;
        qw = (m21 - m12) / s, qx = 0.25 * s, qy = (m01 + m10) / s, qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        double s = std::sqrt(1.0 + m11 - m00 - m22) * 2;
        qw = (m02 - m20) / s, qx = (m01 + m10) / s, qy = 0.25 * s, qz = (m12 + m21) / s;
    } else {
        double s = std::sqrt(1.0 + m22 - m00 - m11) * 2;
        qw = (m10 - m01) / s, qx = (m02 + m20) / s, qy = (m12 + m21) / s, qz = 0.25 * s;
    }
    return Quat{static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz),
                static_cast<float>(qw)}
        .normalized();
}

Quat Quat::inverse() const {
    float n = dot(*this, *this);
    if (n == 0) return identity();
    // Dividing by the squared length makes this a true inverse for non-unit quaternions too.
    return {-x / n, -y / n, -z / n, w / n};
}

Quat Quat::normalized() const {
    float n = std::sqrt(dot(*this, *this));
    if (n < 1e-12f) return identity();
    return {x / n, y / n, z / n, w / n};
}

Vec3 Quat::operator*(Vec3 v) const {
    // v + 2w(q x v) + 2 q x (q x v), for a unit quaternion.
    Vec3 q{x, y, z};
    Vec3 t = cross(q, v) * 2.0f;
    return v + t * w + cross(q, t);
}

float angleBetween(Quat a, Quat b) {
    // A quaternion and its negation are the same rotation, so the sign of the dot product is
    // dropped.
    float d = std::min(std::abs(dot(a.normalized(), b.normalized())), 1.0f);
    // Rotations less than about 0.16 degrees apart count as equal.
    return d > 1.0f - 1e-6f ? 0.0f : static_cast<float>(2.0 * std::acos(d) / DEG);
}

Quat slerp(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float d = dot(a, b);
    // Flipping one end keeps its rotation but takes the shorter arc.
    if (d < 0) b = {-b.x, -b.y, -b.z, -b.w}, d = -d;
    // Nearly equal ends would make sinTheta almost zero in the divisions below, so they are
    // blended linearly and renormalized.
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .normalized();
    }
    double theta = std::acos(d), sinTheta = std::sin(theta);
    float wa = static_cast<float>(std::sin((1 - t) * theta) / sinTheta);
    float wb = static_cast<float>(std::sin(t * theta) / sinTheta);
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = angleBetween(from, to);
    // Returning the target snaps the last tiny gap shut and avoids dividing by zero. Otherwise, 90
    // degrees apart with a limit of 30 gives a fraction of 1/3.
    if (angle == 0) return to;
    return slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float angleBetween(Vec3 a, Vec3 b) {
    double denom = std::sqrt(static_cast<double>(a.sqrMagnitude()) * b.sqrMagnitude());
    // A zero-length vector has no direction, and its angle is reported as 0.
    if (denom < 1e-15) return 0;
    double c = std::clamp(static_cast<double>(dot(a, b)) / denom, -1.0, 1.0);
    return static_cast<float>(std::acos(c) / DEG);
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float dist = d.magnitude();
    // Landing exactly on the target prevents overshoot: 2 away with a limit of 3 arrives, 10 away
    // moves 3. The zero test protects the division when maxDelta is negative.
    if (dist <= maxDelta || dist == 0) return target;
    return current + d / dist * maxDelta;
}

} // namespace engine
