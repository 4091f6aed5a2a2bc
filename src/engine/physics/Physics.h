// Physics: ray queries against box colliders, gravity bodies and trigger reports.
//
// Rays take the first collider hit; a collider that contains the ray's origin is never
// reported; a direction's length never limits a ray, only maxDistance does. Objects on
// SceneObject::IGNORE_RAYCAST_LAYER are invisible to rays.
#pragma once

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

class Camera;
class Collider;
class Rigidbody;
class SceneObject;
class World;

struct Ray {
    Vec3 origin;
    Vec3 direction; // any length
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    SceneObject& object() const;
};

class Physics {
public:
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();
    static constexpr Vec3 GRAVITY{0, -9.81f, 0};

    explicit Physics(World& world) : world_(world) {}

    // Whether rays hit trigger colliders (a global setting; on by default).
    bool queriesHitTriggers = true;

    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction,
                                      float maxDistance = INFINITE_DISTANCE) const;
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = INFINITE_DISTANCE) const {
        return raycast(ray.origin, ray.direction, maxDistance);
    }
    // A ray from the pointer: it also sees the pointer-only layer.
    std::optional<RaycastHit> pointerRaycast(const Ray& ray,
                                             float maxDistance = INFINITE_DISTANCE) const {
        return cast(ray.origin, ray.direction, maxDistance, true);
    }

    // One fixed step: gravity bodies move, then triggers report what stays and what left.
    void fixedStep(float dt);

    void add(Collider& c);
    void remove(Collider& c);
    void add(Rigidbody& b);
    void remove(Rigidbody& b);
    size_t colliderCount() const { return colliders_.size(); }

private:
    std::optional<RaycastHit> cast(Vec3 origin, Vec3 direction, float maxDistance,
                                   bool pointer) const;
    void reportTriggers();

    World& world_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    // Trigger and other collider pairs that overlapped at the last fixed step.
    std::vector<std::pair<Collider*, Collider*>> overlapping_;
};

} // namespace engine
