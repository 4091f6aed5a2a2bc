// Box colliders join the world's physics while they exist.
#include "engine/physics/Collider.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <cmath>

namespace engine {

// Keeps a box collider registered with its world's physics and works out its world-space box on
// demand. Physics skips a collider while isLive is false, though it stays registered. worldBox
// caches its result in mutable members, so even a const call may rewrite them.
bool Collider::isLive() const {
    return enabled_ && object().world() && object().activeInHierarchy() && !object().isDestroyed();
}

const OrientedBox& Collider::worldBox() const {
    const SceneObject& o = object();
    // center and size are public and can change without notice, so the values last used are
    // compared along with the placement version.
    if (boxVersion_ == o.placementVersion() && boxCenter_.exactlyEquals(center) &&
        boxSize_.exactlyEquals(size))
        return box_;
    const Transform& t = o.transform();
    Quat rotation = t.rotation();
    Vec3 scale = t.lossyScale();
    box_.center = t.transformPoint(center);
    box_.axes[0] = rotation * Vec3::right();
    box_.axes[1] = rotation * Vec3::up();
    box_.axes[2] = rotation * Vec3::forward();
    // abs keeps half extents positive under a mirrored scale: size 2 with scale -3 gives 3.
    box_.halfExtent = {std::abs(size.x * scale.x) * 0.5f, std::abs(size.y * scale.y) * 0.5f,
                       std::abs(size.z * scale.z) * 0.5f};
    box_.radius = box_.halfExtent.magnitude();
    boxVersion_ = o.placementVersion();
    boxCenter_ = center;
    boxSize_ = size;
    return box_;
}

void Collider::declareFields(Fields& f) {
    f("center", center)("size", size)("isTrigger", isTrigger)("enabled", enabled_);
}

void Collider::onAttached() { world().physics().add(*this); }
void Collider::onDestroyed() { world().physics().remove(*this); }

} // namespace engine
