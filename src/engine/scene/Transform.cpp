// World placement from the parent chain.
#include "engine/scene/Transform.h"

#include "engine/scene/SceneObject.h"

namespace engine {

// Stores placement relative to the parent and works out world values on demand by walking up the
// parent chain, with nothing cached here. World setters convert back to local values, then bump
// the placement versions of the owner's subtree.
void Transform::changed() { owner_.placementChanged(); }

Vec3 Transform::position() const {
    SceneObject* parent = owner_.parent();
    return parent ? parent->transform().transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    SceneObject* parent = owner_.parent();
    // The parent's rotation stands on the left, so the local rotation applies first.
    return parent ? parent->transform().rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
    SceneObject* parent = owner_.parent();
    return parent ? parent->transform().lossyScale().scaled(localScale_) : localScale_;
}

void Transform::setPosition(Vec3 world) {
    SceneObject* parent = owner_.parent();
    localPosition_ = parent ? parent->transform().inverseTransformPoint(world) : world;
    changed();
}

void Transform::setRotation(Quat world) {
    SceneObject* parent = owner_.parent();
    localRotation_ = parent ? parent->transform().rotation().inverse() * world : world;
    changed();
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat turn = Quat::angleAxis(degrees, axis);
    // Moves the position around the point, then turns the object by the same amount. Half a turn
    // about the y axis through the origin takes (1, 0, 0) to (-1, 0, 0).
    setPosition(point + turn * (position() - point));
    setRotation(turn * rotation());
}

Vec3 Transform::transformPoint(Vec3 local) const {
    // Scale, then rotate, then move: with scale 2, no rotation and position (5, 0, 0), local (1,
    // 0, 0) becomes (7, 0, 0).
    Vec3 inParent = localPosition_ + localRotation_ * local.scaled(localScale_);
    SceneObject* parent = owner_.parent();
    return parent ? parent->transform().transformPoint(inParent) : inParent;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    SceneObject* parent = owner_.parent();
    Vec3 inParent = parent ? parent->transform().inverseTransformPoint(world) : world;
    // Undoes transformPoint in reverse order, outermost parent first: 7 - 5 = 2, then 2 / 2 = 1.
    Vec3 unrotated = localRotation_.inverse() * (inParent - localPosition_);
    // An axis scaled to zero has no inverse, so it gives 0 instead of infinity or NaN.
    auto safeDiv = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

} // namespace engine
