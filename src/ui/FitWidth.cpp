// The vertical field of view that gives at least the wanted width on this screen.
#include "ui/FitWidth.h"

#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {

// Saves the camera's own field of view before update() first overwrites it; each update then
// widens from that saved value, so a screen turned back to wide regains the original angle.
void FitWidth::start() {
    if (auto* camera = object().get<engine::Camera>()) contentFov_ = camera->fieldOfView;
    update();
}

void FitWidth::update() {
    auto* camera = object().get<engine::Camera>();
    const engine::Vec2 screen = world().screenSize();
    if (!camera || screen.x <= 0 || screen.y <= 0) return;
    constexpr float toRadians = std::numbers::pi_v<float> / 180;
    const float aspect = screen.x / screen.y;
    // The tangent of half the angle scales with the aspect: for 60 degrees on a screen half as
    // wide as tall, 0.577 / 0.5 = 1.155, about 98 degrees.
    const float needed =
        2 * std::atan(std::tan(horizontalFov * toRadians / 2) / aspect) / toRadians;
    const float fov = std::clamp(std::max(contentFov_, needed), 1.0f, 150.0f);
    if (fov == camera->fieldOfView) return;
    camera->fieldOfView = fov;
    animating();
}

void FitWidth::declareFields(engine::Fields& f) { f("horizontalFov", horizontalFov); }

} // namespace ui
