// Whether a ground fills the view, tested at the view's four corners.
#include "platform/gl/GroundPlane.h"

#include <cmath>

namespace platform::gl {

using engine::Vec3;

namespace {
Vec3 column(const Mat4& m, int col) { return {m.at(0, col), m.at(1, col), m.at(2, col)}; }

// A point of normalised device space, back in the world.
std::optional<Vec3> unproject(const Mat4& inverse, float x, float y, float z) {
    float out[4];
    for (int row = 0; row < 4; ++row)
        out[row] = inverse.at(row, 0) * x + inverse.at(row, 1) * y + inverse.at(row, 2) * z +
                   inverse.at(row, 3);
    if (!(std::abs(out[3]) > 1e-12f)) return std::nullopt;
    return Vec3{out[0] / out[3], out[1] / out[3], out[2] / out[3]};
}
} // namespace

std::optional<GroundPlane> GroundPlane::placed(const Mat4& model) {
    GroundPlane ground;
    ground.origin_ = column(model, 3);
    ground.axisX_ = column(model, 0);
    ground.axisZ_ = column(model, 2);
    // The mesh's up, as placed: a negative height scale turns the ground over.
    Vec3 up = column(model, 1);
    Vec3 normal = cross(ground.axisZ_, ground.axisX_);
    if (ground.axisX_.sqrMagnitude() < 1e-12f || ground.axisZ_.sqrMagnitude() < 1e-12f ||
        normal.sqrMagnitude() < 1e-12f || dot(normal, up) <= 0)
        return std::nullopt;
    ground.normal_ = normal.normalized();
    return ground;
}

bool GroundPlane::fillsView(const Mat4& viewProjection) const {
    auto inverse = viewProjection.inverse();
    if (!inverse) return false;
    // What is seen is convex, and so is the rectangle within the near and far clip: when the
    // four corners of the view reach it, every pixel between them does too.
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f}) {
            auto nearPoint = unproject(*inverse, x, y, -1), farPoint = unproject(*inverse, x, y, 1);
            if (!nearPoint || !farPoint) return false;
            float above = dot(*nearPoint - origin_, normal_);
            float beyond = dot(*farPoint - origin_, normal_);
            if (!(above > 0 && beyond < 0)) return false;
            Vec3 hit = lerp(*nearPoint, *farPoint, above / (above - beyond)) - origin_;
            float u = dot(hit, axisX_) / axisX_.sqrMagnitude();
            float v = dot(hit, axisZ_) / axisZ_.sqrMagnitude();
            if (!(std::abs(u) <= 0.5f && std::abs(v) <= 0.5f)) return false;
        }
    return true;
}

std::array<float, 4> GroundPlane::clipPlane() const {
    return {normal_.x, normal_.y, normal_.z, -dot(normal_, origin_)};
}

} // namespace platform::gl
