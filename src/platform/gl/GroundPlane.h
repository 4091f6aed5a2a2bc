// GroundPlane: a flat ground that fills the whole view, drawn as the clear colour instead.
//
// Seen from above, a ground hides exactly what lies below its plane. When its rectangle fills
// every pixel of the view, clearing to its colour and cutting the scene off at its plane gives
// the same picture without drawing it; a software rasteriser is spared a full screen of
// depth-tested pixels every frame.
#pragma once

#include "engine/math/Vec3.h"
#include "platform/gl/Mat4.h"

#include <array>
#include <optional>

namespace platform::gl {

class GroundPlane {
public:
    // The generator's plane (the XZ square of side 1 facing +Y) placed by `model`; none when
    // the placing flattens or flips it.
    static std::optional<GroundPlane> placed(const Mat4& model);

    // Whether every pixel seen through `viewProjection` looks down onto the rectangle, nearer
    // than the far clip.
    bool fillsView(const Mat4& viewProjection) const;
    // (normal, offset): positive above the plane, the form a clip distance takes.
    std::array<float, 4> clipPlane() const;

private:
    engine::Vec3 origin_, axisX_, axisZ_, normal_;
};

} // namespace platform::gl
