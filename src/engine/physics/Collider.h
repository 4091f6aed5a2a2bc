// Collider: an oriented box that follows its object's transform, for rays and triggers.
#pragma once

#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider : public Component {
public:
    Vec3 center;             // in the object's local frame
    Vec3 size = Vec3::one(); // edge lengths in the object's local frame
    bool isTrigger = false;  // reports overlaps instead of blocking

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // Enabled, on a live object that is active in the hierarchy.
    bool isLive() const;

    void declareFields(Fields& f) override;
    void onAttached() override;
    void onDestroyed() override;

private:
    bool enabled_ = true;
};

} // namespace engine
