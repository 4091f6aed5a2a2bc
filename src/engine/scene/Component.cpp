// Component access to its owner.
#include "engine/scene/Component.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <cassert>

namespace engine {

// Reaches the owner's transform and world through the back pointer that attaching sets; it is
// still null while a component's constructor runs.
Transform& Component::transform() const { return object_->transform(); }

World& Component::world() const {
    assert(object_->world() && "component used before its object joined a world");
    return *object_->world();
}

} // namespace engine
