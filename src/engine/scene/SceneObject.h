// SceneObject: a node of the scene hierarchy with a name, tag, activity, transform and components.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class World;

class SceneObject {
public:
    // A detached object belongs to no world until World::adopt takes it (loaders and
    // templates build detached trees so their content is complete before anything runs).
    explicit SceneObject(std::string name = "Object");
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    // Physics layer; rays skip IGNORE_RAYCAST_LAYER, and only the pointer's rays see
    // POINTER_ONLY_LAYER (controls lying on the board, which the board's own queries pass).
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }
    static constexpr int IGNORE_RAYCAST_LAYER = 2;
    static constexpr int POINTER_ONLY_LAYER = 6;

    bool activeSelf() const { return activeSelf_; }
    // Kept with the object: every step asks it of every behaviour.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation runs the activation handlers of the newly active subtree at once;
    // start-up handlers run later, before the behaviours' first steps.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    SceneObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    SceneObject& child(size_t index) const { return *children_.at(index); }
    // Moves this object under `newParent` (nullptr: the top of the scene), keeping its world
    // placement when `keepWorld` is set.
    void setParent(SceneObject* newParent, bool keepWorld = true);
    // Builds detached trees: takes `child` as the last child. Returns it.
    SceneObject& addChild(std::unique_ptr<SceneObject> childObject) {
        SceneObject& ref = *childObject;
        addDetachedChild(std::move(childObject));
        return ref;
    }
    // The direct child with this name, active or not.
    SceneObject* findChild(std::string_view childName) const;
    // This object and every descendant, active or not, in depth-first pre-order.
    void forEachInSubtree(const std::function<void(SceneObject&)>& visit);

    World* world() const { return world_; }
    // Grows whenever this object's world placement may have changed (its own transform or an
    // ancestor's, or a new parent), so caches of world boxes and matrices know when to refresh.
    std::uint64_t placementVersion() const { return placementVersion_; }
    void placementChanged();
    bool isDestroyed() const { return destroyed_; }

    template <class T, class... Args> T& add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    template <class T> T* get() const {
        for (auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        return nullptr;
    }
    template <class T> std::vector<T*> getAll() const {
        std::vector<T*> found;
        for (auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
        return found;
    }
    // The first component of type T on this object or a descendant, active or not.
    template <class T> T* getInSubtree() {
        T* found = nullptr;
        forEachInSubtree([&](SceneObject& o) {
            if (!found) found = o.get<T>();
        });
        return found;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    void attach(std::unique_ptr<Component> component);
    // Removes a component that is not a behaviour (a body, a collider) at once.
    void removeComponent(Component& component);

private:
    friend class World;
    void addDetachedChild(std::unique_ptr<SceneObject> childObject);
    std::unique_ptr<SceneObject> release(SceneObject& childObject);
    void setWorld(World* world);
    // Works out activeInHierarchy again here and below, after this object's place or its own
    // switch changed.
    void refreshActiveInHierarchy();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true; // activeSelf_ here and on every parent
    bool destroyed_ = false;
    std::uint64_t placementVersion_ = 1;
    Transform transform_{*this};
    SceneObject* parent_ = nullptr;
    World* world_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace engine
