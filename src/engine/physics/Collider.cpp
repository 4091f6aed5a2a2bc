// Box colliders join the world's physics while they exist.
#include "engine/physics/Collider.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

bool Collider::isLive() const {
    return enabled_ && object().world() && object().activeInHierarchy() && !object().isDestroyed();
}

void Collider::declareFields(Fields& f) {
    f("center", center)("size", size)("isTrigger", isTrigger)("enabled", enabled_);
}

void Collider::onAttached() { world().physics().add(*this); }
void Collider::onDestroyed() { world().physics().remove(*this); }

} // namespace engine
