// Framing the board: the tiles' extent decides the camera's distance.
#include "level/BoardCamera.h"

#include "board/Tile.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "level/LevelController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace level {

void BoardCamera::update() {
    const LevelController* active = nullptr;
    for (engine::SceneObject* root : world().findWithTag("GameController"))
        if ((active = root->get<LevelController>())) break;
    if (active && active != framed_) frame(*active);
    framed_ = active;
}

void BoardCamera::frame(const LevelController& level) {
    auto* camera = object().get<engine::Camera>();
    if (!camera) return;
    float minX = std::numeric_limits<float>::max(), maxX = -minX, minZ = minX, maxZ = -minX;
    const engine::SceneObject& root = level.object();
    for (size_t i = 0; i < root.childCount(); ++i) {
        auto* tile = root.child(i).get<board::Tile>();
        if (!tile) continue;
        // Where the tile was placed: the level may still be turned for its intro.
        engine::Vec3 p = root.child(i).transform().localPosition();
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    }
    if (minX > maxX) return;
    engine::Vec3 centre{(minX + maxX) / 2, 0, (minZ + maxZ) / 2};
    // Half the board's span, plus half a cell at each edge and room for the dice on it.
    float radius = std::max(maxX - minX, maxZ - minZ) / 2 + 0.75f;
    float halfView = camera->fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.0f;
    float aspect = std::min(camera->aspect(), 1.0f); // a tall screen frames by its width
    float distance =
        std::clamp(radius / (std::tan(halfView) * aspect * fill), minDistance, maxDistance);
    float tilt = pitch * std::numbers::pi_v<float> / 180.0f;
    transform().setPosition(centre + engine::Vec3{0, std::sin(tilt), -std::cos(tilt)} * distance);
    transform().setRotation(engine::Quat::euler(pitch, 0, 0));
}

void BoardCamera::declareFields(engine::Fields& f) {
    f("pitch", pitch)("fill", fill)("minDistance", minDistance)("maxDistance", maxDistance);
}

} // namespace level
