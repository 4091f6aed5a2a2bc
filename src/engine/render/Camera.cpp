// Camera projection: screen points to rays and world points to screen points.
#include "engine/render/Camera.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <cmath>
#include <numbers>

namespace engine {

float Camera::aspect() const {
    // Without a world it assumes 1280 by 720, about 1.78; a screen of zero height gives 1.
    Vec2 screen = object().world() ? world().screenSize() : Vec2{1280, 720};
    return screen.y > 0 ? screen.x / screen.y : 1.0f;
}

Ray Camera::screenPointToRay(Vec2 screenPoint) const {
    Vec2 screen = world().screenSize();
    // From pixels to -1..1 with +y up.
    float nx = screen.x > 0 ? screenPoint.x / screen.x * 2 - 1 : 0;
    // On a 1280 by 720 screen, pixel (960, 180) becomes (0.5, -0.5). A zero-sized screen maps to
    // the centre.
    float ny = screen.y > 0 ? screenPoint.y / screen.y * 2 - 1 : 0;
    const Transform& t = transform();
    Quat rotation = t.rotation();
    Vec3 right = rotation * Vec3::right(), up = rotation * Vec3::up();
    Vec3 forward = rotation * Vec3::forward();
    if (orthographic) {
        float halfHeight = orthographicSize, halfWidth = orthographicSize * aspect();
        // Orthographic rays are all parallel, so the screen point shifts the origin instead of the
        // direction.
        Vec3 origin =
            t.position() + right * (nx * halfWidth) + up * (ny * halfHeight) + forward * nearClip;
        return {origin, forward};
    }
    // Half the view's height at distance 1: 60 degrees gives tan 30, about 0.577.
    float tanHalf = std::tan(fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.0f);
    Vec3 direction =
        (forward + right * (nx * tanHalf * aspect()) + up * (ny * tanHalf)).normalized();
    // Rays start on the near plane, as the view does.
    float alongForward = dot(direction, forward);
    // Slanted rays travel further than nearClip to reach the same depth, hence the division.
    return {t.position() + direction * (nearClip / alongForward), direction};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Vec2 screen = this->world().screenSize();
    // Undoes position and rotation only, so the object's scale does not affect the projection.
    Vec3 local = transform().rotation().inverse() * (world - transform().position());
    float nx, ny;
    if (orthographic) {
        nx = local.x / (orthographicSize * aspect());
        ny = local.y / orthographicSize;
    } else {
        float tanHalf = std::tan(fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.0f);
        // Keeps a point level with the camera from dividing by zero.
        float depthAhead = local.z != 0 ? local.z : 1e-6f;
        nx = local.x / (depthAhead * tanHalf * aspect());
        ny = local.y / (depthAhead * tanHalf);
    }
    // Reverses the pixel mapping: 0.5 on a width of 1280 gives 960. A negative z marks a point
    // behind the camera.
    return {(nx + 1) * 0.5f * screen.x, (ny + 1) * 0.5f * screen.y, local.z};
}

void Camera::declareFields(Fields& f) {
    // These names are the keys content uses, so renaming one breaks scenes that set it.
    f("orthographic", orthographic)("orthographicSize", orthographicSize)(
        "fieldOfView", fieldOfView)("nearClip", nearClip)("farClip", farClip)(
        "background", background)("depth", depth)("fogColor", fogColor)("fogStart",
                                                                        fogStart)("fogEnd", fogEnd);
}

} // namespace engine
