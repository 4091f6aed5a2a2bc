// Fitting the sun's shadow map to the casters and sorting receivers in or out of it.
#include "platform/gl/ShadowFit.h"

#include "engine/math/Quat.h"

#include <algorithm>
#include <cmath>

namespace platform::gl {

using engine::Quat;
using engine::Vec3;

void ShadowFit::begin(Vec3 lightDirection) {
    Vec3 direction = lightDirection.normalized();
    Quat facing =
        Quat::lookRotation(direction, std::abs(direction.y) > 0.99f ? Vec3::forward() : Vec3::up());
    lightView_ = Mat4::view({0, 0, 0}, facing);
    casters_.clear();
    hasReceivers_ = false;
    active_ = false;
}

void ShadowFit::addCaster(Sphere bounds) {
    casters_.push_back({lightView_.transformPoint(bounds.centre), bounds.radius});
    addReceiver(bounds);
}

void ShadowFit::addReceiver(Sphere bounds) {
    Vec3 p = lightView_.transformPoint(bounds.centre);
    if (!hasReceivers_) {
        depthMin_ = depthMax_ = p;
        hasReceivers_ = true;
    }
    depthMin_.z = std::min(depthMin_.z, p.z - bounds.radius);
    depthMax_.z = std::max(depthMax_.z, p.z + bounds.radius);
}

bool ShadowFit::finish(int mapTexels, float texelsPerUnit, float marginTexels) {
    if (casters_.empty() || mapTexels <= 0 || texelsPerUnit <= 0) return active_ = false;
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (const LightSpaceSphere& c : casters_) {
        minX = std::min(minX, c.centre.x - c.radius);
        maxX = std::max(maxX, c.centre.x + c.radius);
        minY = std::min(minY, c.centre.y - c.radius);
        maxY = std::max(maxY, c.centre.y + c.radius);
    }
    const float texels = static_cast<float>(mapTexels);
    // Square, at least as wide as the densest map allows, and grown in whole steps so that a
    // rolling die does not make the texel size (and the shadow's edge) shimmer every frame.
    float extent = std::max({maxX - minX, maxY - minY, texels / texelsPerUnit});
    texelSize_ = extent / texels;
    float margin = marginTexels * texelSize_;
    extent += 2 * margin;
    const float step = 2.0f;
    extent = std::ceil(extent / step) * step;
    texelSize_ = extent / texels;
    margin_ = marginTexels * texelSize_;
    // The centre snaps to whole texels, so still shadows stay still while others move.
    float centreX = std::round((minX + maxX) * 0.5f / texelSize_) * texelSize_;
    float centreY = std::round((minY + maxY) * 0.5f / texelSize_) * texelSize_;
    float half = extent * 0.5f;
    viewProjection_ = Mat4::orthographicBox(centreX - half, centreX + half, centreY - half,
                                            centreY + half, depthMin_.z - 1, depthMax_.z + 1) *
                      lightView_;
    return active_ = true;
}

bool ShadowFit::mayReceive(Sphere bounds) const {
    if (!active_) return false;
    Vec3 p = lightView_.transformPoint(bounds.centre);
    for (const LightSpaceSphere& c : casters_) {
        float reach = c.radius + bounds.radius + margin_;
        float dx = p.x - c.centre.x, dy = p.y - c.centre.y;
        // Light space looks along the light: a receiver wholly nearer the sun is never shaded.
        if (dx * dx + dy * dy < reach * reach && p.z + bounds.radius > c.centre.z - c.radius)
            return true;
    }
    return false;
}

} // namespace platform::gl
