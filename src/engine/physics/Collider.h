// Collider: an oriented box that follows its object's transform, for rays and triggers.
#pragma once

#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace engine {

// A collider's box in world space, with a bounding sphere for quick rejects.
struct OrientedBox {
    Vec3 center;
    Vec3 axes[3];    // unit
    Vec3 halfExtent; // along each axis
    float radius = 0;
};

class Collider : public Component {
public:
    Vec3 center;             // in the object's local frame
    Vec3 size = Vec3::one(); // edge lengths in the object's local frame
    bool isTrigger = false;  // reports overlaps instead of blocking

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // Enabled, on a live object that is active in the hierarchy.
    bool isLive() const;
    // The box in world space, recomputed only when the object's placement or the box changed.
    const OrientedBox& worldBox() const;

    void declareFields(Fields& f) override;
    void onAttached() override;
    void onDestroyed() override;

private:
    bool enabled_ = true;
    mutable OrientedBox box_;
    mutable std::uint64_t boxVersion_ = 0;
    mutable Vec3 boxCenter_, boxSize_;
};

} // namespace engine
