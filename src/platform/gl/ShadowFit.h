// ShadowFit: where the sun's shadow map looks, and which things can be shaded by it.
//
// The map covers only what casts (the dice), so it stays small and sharp; receivers whose
// light-space footprint misses every caster are drawn without sampling it at all, which on a
// software rasteriser saves most of the shadow cost.
#pragma once

#include "engine/math/Vec3.h"
#include "platform/gl/Mat4.h"

#include <vector>

namespace platform::gl {

class ShadowFit {
public:
    struct Sphere {
        engine::Vec3 centre;
        float radius = 0;
    };

    // Starts a frame for a sun shining along `lightDirection` (need not be normalised).
    void begin(engine::Vec3 lightDirection);
    void addCaster(Sphere bounds);
    // Anything lit and opaque: the map's depth range reaches it.
    void addReceiver(Sphere bounds);
    // Fits a square map of `mapTexels` on a side with no more than `texelsPerUnit`, so a shadow's
    // softness, given in texels, stays about the same whatever casts. `marginTexels` keeps the
    // soft edge inside the map. False when nothing casts.
    bool finish(int mapTexels, float texelsPerUnit, float marginTexels);

    bool active() const { return active_; }
    const Mat4& viewProjection() const { return viewProjection_; }
    // The world size of one texel of the fitted map.
    float texelSize() const { return texelSize_; }
    // Whether some caster's shadow may fall on this sphere.
    bool mayReceive(Sphere bounds) const;

private:
    struct LightSpaceSphere {
        engine::Vec3 centre;
        float radius;
    };
    Mat4 lightView_;
    Mat4 viewProjection_;
    std::vector<LightSpaceSphere> casters_;
    engine::Vec3 depthMin_, depthMax_;
    bool hasReceivers_ = false;
    bool active_ = false;
    float texelSize_ = 0;
    float margin_ = 0;
};

} // namespace platform::gl
