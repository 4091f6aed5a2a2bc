// Ray queries by slab tests in each box's own frame; trigger overlaps by separating axes.
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using Box = OrientedBox;

// Picks x, y or z by index so the box tests can loop over axes; an index other than 0 or 1 gives
// z.
float component(Vec3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

// Entry distance of a ray (unit direction) into a box, or nothing; origins inside never hit.
std::optional<std::pair<float, Vec3>> rayBox(const Box& box, Vec3 origin, Vec3 direction) {
    Vec3 delta = origin - box.center;
    // The span of the ray starts unbounded both ways, and each pair of box faces narrows it.
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    Vec3 normal;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        float e = dot(box.axes[i], delta);
        float f = dot(box.axes[i], direction);
        float h = component(box.halfExtent, i);
        if (std::abs(e) > h) inside = false;
        // A ray parallel to these faces never crosses them, and dividing by f would blow up. It
        // misses if it starts outside the slab; otherwise this axis sets no limit.
        if (std::abs(f) < 1e-9f) {
            if (std::abs(e) > h) return std::nullopt;
            continue;
        }
        // Distances to the two face planes. With h 1, e -5 and f 1 they are 4 and 6, so the ray
        // enters at 4 through the face whose normal is minus the axis.
        float t1 = (-e - h) / f, t2 = (-e + h) / f;
        Vec3 n = box.axes[i] * (f > 0 ? -1.0f : 1.0f);
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tNear) tNear = t1, normal = n;
        tFar = std::min(tFar, t2);
        // Entering one slab after leaving another is a miss, and a negative exit puts the box
        // behind the origin.
        if (tNear > tFar || tFar < 0) return std::nullopt;
    }
    // An origin exactly on a face still counts as inside, since the test above is strict.
    if (inside || tNear < 0) return std::nullopt;
    return std::pair{tNear, normal};
}

bool boxesOverlap(const Box& a, const Box& b) {
    Vec3 d = b.center - a.center;
    auto separated = [&](Vec3 axis) {
        // Nearly parallel edges give a cross product near zero, whose projections are only
        // rounding noise, so it must not count as separating.
        if (axis.sqrMagnitude() < 1e-10f) return false;
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += component(a.halfExtent, i) * std::abs(dot(a.axes[i], axis));
            rb += component(b.halfExtent, i) * std::abs(dot(b.axes[i], axis));
        }
        // The axis need not be unit length, because both sides scale with it. Touching boxes
        // overlap: half extents 0.5 and 0.5 at distance 1 give 1 > 1, which is false.
        return std::abs(dot(d, axis)) > ra + rb;
    };
    for (int i = 0; i < 3; ++i)
        if (separated(a.axes[i]) || separated(b.axes[i])) return false;
    // Face normals alone miss boxes that are apart only edge to edge, hence the nine cross
    // products.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(cross(a.axes[i], b.axes[j]))) return false;
    return true;
}

void tellBehaviours(SceneObject& target, Collider& other, bool stays) {
    // Indexing and rereading the size on each turn keeps the loop valid if a handler adds
    // components.
    for (size_t i = 0; i < target.components().size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(target.components()[i].get());
        if (!b || !b->isActiveAndEnabled()) continue;
        if (stays)
            b->onTriggerStay(other);
        else
            b->onTriggerExit(other);
    }
}

} // namespace

SceneObject& RaycastHit::object() const { return collider->object(); }

std::optional<RaycastHit> Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance) const {
    return cast(origin, direction, maxDistance, false);
}

std::optional<RaycastHit> Physics::cast(Vec3 origin, Vec3 direction, float maxDistance,
                                        bool pointer) const {
    Vec3 unit = direction.normalized();
    // A direction too short to normalize hits nothing. With a unit direction, hit distances are in
    // world units.
    if (unit.sqrMagnitude() == 0) return std::nullopt;
    std::optional<RaycastHit> best;
    for (Collider* c : colliders_) {
        const int layer = c->object().layer();
        if (!c->isLive() || layer == SceneObject::IGNORE_RAYCAST_LAYER) continue;
        if (layer == SceneObject::POINTER_ONLY_LAYER && !pointer) continue;
        if (c->isTrigger && !queriesHitTriggers) continue;
        const Box& box = c->worldBox();
        // Quick reject by the bounding sphere before the exact slab test.
        Vec3 toCenter = box.center - origin;
        float along = dot(toCenter, unit);
        // Skips spheres wholly behind the origin or starting past the limit: centre 11.5 along,
        // radius 1 and limit 10 gives 10.5, so it is skipped.
        if (along < -box.radius || along - box.radius > maxDistance) continue;
        // Squared distance from the centre to the ray's line, by Pythagoras: an offset of (3, 0,
        // 4) along +z gives 25 - 16 = 9, a miss for radius 2.
        if (along > 0 && toCenter.sqrMagnitude() - along * along > box.radius * box.radius)
            continue;
        auto hit = rayBox(box, origin, unit);
        if (!hit || hit->first > maxDistance) continue;
        // On equal distances the collider added first wins.
        if (!best || hit->first < best->distance)
            best = RaycastHit{c, origin + unit * hit->first, hit->second, hit->first};
    }
    return best;
}

void Physics::fixedStep(float dt) {
    for (Rigidbody* b : bodies_) {
        SceneObject& o = b->object();
        if (b->isKinematic || !o.activeInHierarchy() || o.isDestroyed()) continue;
        // Velocity changes before position, so a body at rest already falls in its first step.
        // Without gravity a body still drifts at its velocity.
        if (b->useGravity) b->velocity += GRAVITY * dt;
        o.transform().setPosition(o.transform().position() + b->velocity * dt);
    }
    reportTriggers();
}

void Physics::reportTriggers() {
    std::vector<std::pair<Collider*, Collider*>> now;
    for (Collider* trigger : colliders_) {
        if (!trigger->isTrigger || !trigger->isLive()) continue;
        Box triggerBox = trigger->worldBox();
        for (Collider* other : colliders_) {
            if (other == trigger || !other->isLive()) continue;
            // Colliders on one object never report each other.
            if (&other->object() == &trigger->object()) continue;
            if (boxesOverlap(triggerBox, other->worldBox())) now.emplace_back(trigger, other);
        }
    }
    // Pairs from the last step that are missing now: if A-B and A-C overlapped and only A-B still
    // does, A-C leaves.
    auto leaving = overlapping_;
    std::erase_if(leaving,
                  [&](auto& pair) { return std::find(now.begin(), now.end(), pair) != now.end(); });
    // Stored before any handler runs, so a remove() called from a handler prunes the new list.
    overlapping_ = now;
    // Reports may create, move or destroy objects; they act on the lists taken above.
    for (auto& [trigger, other] : now) {
        tellBehaviours(trigger->object(), *other, true);
        tellBehaviours(other->object(), *trigger, true);
    }
    for (auto& [trigger, other] : leaving) {
        // Only the pointer values are compared, so a collider removed by an earlier handler is
        // skipped without being dereferenced.
        if (std::find(colliders_.begin(), colliders_.end(), trigger) == colliders_.end() ||
            std::find(colliders_.begin(), colliders_.end(), other) == colliders_.end())
            continue;
        tellBehaviours(trigger->object(), *other, false);
        tellBehaviours(other->object(), *trigger, false);
    }
}

void Physics::add(Collider& c) { colliders_.push_back(&c); }
void Physics::remove(Collider& c) {
    std::erase(colliders_, &c);
    // Drops the pairs too, so no stale pointer reaches the next step; a collider removed between
    // steps therefore brings no exit report.
    std::erase_if(overlapping_, [&](auto& p) { return p.first == &c || p.second == &c; });
}
void Physics::add(Rigidbody& b) { bodies_.push_back(&b); }
void Physics::remove(Rigidbody& b) { std::erase(bodies_, &b); }

} // namespace engine
