// Dynamic bodies join the world's physics while they exist.
#include "engine/physics/Rigidbody.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"

namespace engine {

void Rigidbody::declareFields(Fields& f) {
    f("mass", mass)("useGravity", useGravity)("isKinematic", isKinematic);
}

void Rigidbody::onAttached() { world().physics().add(*this); }
void Rigidbody::onDestroyed() { world().physics().remove(*this); }

} // namespace engine
