// Scene hierarchy: parenting, activation and component attachment.
#include "engine/scene/SceneObject.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cassert>

namespace engine {

// Maintains the ownership tree of objects and the state derived from it: activity in the
// hierarchy, placement versions and the world pointer. Changes update the whole subtree first and
// then tell the world, so its reactions see a consistent tree. Detached trees go through the same
// steps without a world to notify.
SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // Children go first so that nothing outlives the parent it points to.
    children_.clear();
    components_.clear();
}

void SceneObject::refreshActiveInHierarchy() {
    // Reads the parent's stored answer, so a parent must be refreshed before its children.
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // Each child's answer follows only from its own switch and this one's answer.
    if (now == activeInHierarchy_) return;
    // Stored before the loop because the children read it.
    activeInHierarchy_ = now;
    for (auto& child : children_) child->refreshActiveInHierarchy();
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    refreshActiveInHierarchy();
    bool nowActive = activeInHierarchy();
    // Switching on an object under an inactive parent changes activeSelf_ but not the hierarchy
    // answer, so nothing is reported.
    if (world_ && wasActive != nowActive) world_->activationChanged(*this, nowActive);
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    // The owner is set before the world hears of the component, so object() already works during
    // registration.
    component->object_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    if (world_) world_->registerComponent(ref);
}

void SceneObject::removeComponent(Component& component) {
    assert(!dynamic_cast<Behaviour*>(&component) && "behaviours leave with their object");
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](auto& c) { return c.get() == &component; });
    assert(it != components_.end() && "removing a component this object does not have");
    if (it == components_.end()) return;
    // Taken out of the list before onDestroyed runs, so get() no longer finds it then; it is freed
    // on return.
    std::unique_ptr<Component> owned = std::move(*it);
    components_.erase(it);
    if (world_) owned->onDestroyed();
}

void SceneObject::placementChanged() {
    // Descendants are bumped too, since their world placement depends on this object's.
    ++placementVersion_;
    for (auto& c : children_) c->placementChanged();
}

SceneObject* SceneObject::findChild(std::string_view childName) const {
    for (auto& c : children_)
        if (c->name_ == childName) return c.get();
    return nullptr;
}

void SceneObject::forEachInSubtree(const std::function<void(SceneObject&)>& visit) {
    visit(*this);
    // By index: a visitor may add children.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->forEachInSubtree(visit);
}

std::unique_ptr<SceneObject> SceneObject::release(SceneObject& childObject) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](auto& c) { return c.get() == &childObject; });
    assert(it != children_.end());
    std::unique_ptr<SceneObject> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    // With no parent, activity follows the object's own switch alone, so a child of an inactive
    // parent can become active here.
    owned->refreshActiveInHierarchy();
    return owned;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorld) {
    assert(newParent != this);
    assert(world_ && "setParent on an object outside a world; build detached trees directly");
    // Position and rotation are computed through the parent chain, so they must be read before the
    // parent changes.
    Vec3 worldPosition = transform_.position();
    Quat worldRotation = transform_.rotation();
    bool wasActive = activeInHierarchy();
    world_->reparent(*this, newParent);
    placementChanged();
    if (keepWorld) {
        // Only position and rotation are restored; the local scale stays, so world size can change
        // under a scaled parent.
        transform_.setPosition(worldPosition);
        transform_.setRotation(worldRotation);
    }
    bool nowActive = activeInHierarchy();
    // Reported last, once the object has its final parent and placement. A move between two active
    // parents reports nothing here.
    if (wasActive != nowActive) world_->activationChanged(*this, nowActive);
}

void SceneObject::addDetachedChild(std::unique_ptr<SceneObject> childObject) {
    assert(!world_ && !childObject->world_ && "use World::adopt for live objects");
    childObject->parent_ = this;
    // Needs parent_ set first, as the answer comes from it.
    childObject->refreshActiveInHierarchy();
    children_.push_back(std::move(childObject));
}

void SceneObject::setWorld(World* world) {
    forEachInSubtree([world](SceneObject& o) { o.world_ = world; });
}

} // namespace engine
