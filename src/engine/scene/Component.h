// Component: anything attached to a scene object (behaviours, colliders, renderers, sources).
#pragma once

#include <string_view>

namespace engine {

class Fields;
class SceneObject;
class Transform;
class World;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;

    // Content fields, declared once by name so scene files and copies can set them.
    virtual void declareFields(Fields&) {}
    // Engine-level reactions to the owner's life, for components that are not behaviours.
    virtual void onAttached() {}
    virtual void onActiveChanged(bool /*activeInHierarchy*/) {}
    virtual void onDestroyed() {}

private:
    friend class SceneObject;
    friend class World;
    SceneObject* object_ = nullptr;
};

} // namespace engine
