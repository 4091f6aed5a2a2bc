// Framing the board: the closest camera that keeps what the level shows inside the margins.
#include "level/BoardCamera.h"

#include "board/Tile.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "level/LevelController.h"
#include "ui/TutorialStage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace level {

namespace {

using engine::Vec3;

constexpr float TILE_BOTTOM = -1.5f; // a tile is a unit cube centred at height -1
// A die turning over an edge or tumbling in place reaches this far past its cell and this high.
constexpr float DIE_REACH = 0.4f;
constexpr float DIE_TOP = 0.9f;
constexpr int CIRCLE_POINTS = 24;

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

// The tiles' placements in the level root, which the intro may be turning.
std::vector<Vec3> tileCells(const LevelController& level) {
    std::vector<Vec3> cells;
    const engine::SceneObject& root = level.object();
    for (size_t i = 0; i < root.childCount(); ++i)
        if (root.child(i).get<board::Tile>())
            cells.push_back(root.child(i).transform().localPosition());
    return cells;
}

} // namespace

std::vector<Vec3> BoardCamera::volumeOf(const LevelController& level) const {
    std::vector<Vec3> cells = tileCells(level);
    std::vector<Vec3> points;
    if (cells.empty()) return points;
    Vec3 pivot = level.transform().position();
    if (!level.finishedIntro) {
        // The level turns about its root: the board sweeps a disc as wide as its farthest
        // corner. The ring of points lies outside that circle, so the circle lies inside it.
        float radius = 0;
        for (Vec3 c : cells)
            for (float dx : {-0.5f, 0.5f})
                for (float dz : {-0.5f, 0.5f})
                    radius = std::max(radius, std::hypot(c.x + dx, c.z + dz));
        radius /= std::cos(std::numbers::pi_v<float> / CIRCLE_POINTS);
        for (int i = 0; i < CIRCLE_POINTS; ++i) {
            float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / CIRCLE_POINTS;
            for (float y : {TILE_BOTTOM, 0.5f})
                points.push_back(pivot + Vec3{radius * std::cos(a), y, radius * std::sin(a)});
        }
        return points;
    }
    float minX = std::numeric_limits<float>::max(), maxX = -minX, minZ = minX, maxZ = -minX;
    for (Vec3 c : cells) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minZ = std::min(minZ, c.z), maxZ = std::max(maxZ, c.z);
    }
    float reach = 0.5f + DIE_REACH;
    for (float x : {minX - reach, maxX + reach})
        for (float z : {minZ - reach, maxZ + reach})
            for (float y : {TILE_BOTTOM, DIE_TOP}) points.push_back(pivot + Vec3{x, y, z});
    return points;
}

BoardCamera::Framing BoardCamera::framingOf(const LevelController& level,
                                            const engine::Camera& camera) const {
    const std::vector<Vec3> volume = volumeOf(level);
    const Margins plain{marginLeft, marginRight, marginBottom, marginTop};
    auto* stage =
        level.finishedIntro && level.tutorial ? level.tutorial->get<ui::TutorialStage>() : nullptr;
    const ui::TutorialStage::Room room = stage ? stage->room() : ui::TutorialStage::Room{};
    if (room.bottom <= 0) return framingFor(volume, camera, plain);
    Margins above = plain;
    above.bottom = std::max(above.bottom, room.bottom);
    const Framing overPictures = framingFor(volume, camera, above);
    if (room.tall) return overPictures;
    // Beside pictures in the lower left corner, or above them: whichever shows the board larger.
    Margins beside = plain;
    beside.left = std::max(beside.left, room.left);
    const Framing besidePictures = framingFor(volume, camera, beside);
    return besidePictures.distance <= overPictures.distance ? besidePictures : overPictures;
}

BoardCamera::Framing BoardCamera::framingFor(const std::vector<Vec3>& points,
                                             const engine::Camera& camera) const {
    return framingFor(points, camera, {marginLeft, marginRight, marginBottom, marginTop});
}

BoardCamera::Framing BoardCamera::framingFor(const std::vector<Vec3>& points,
                                             const engine::Camera& camera,
                                             const Margins& margins) const {
    engine::Quat rotation = engine::Quat::euler(pitch, 0, 0);
    Vec3 right = rotation * Vec3::right(), up = rotation * Vec3::up();
    Vec3 forward = rotation * Vec3::forward();
    Vec3 centre{};
    for (Vec3 p : points) centre = centre + p;
    if (!points.empty()) centre = centre * (1.0f / static_cast<float>(points.size()));

    float tanY = camera.orthographic ? 1 : std::tan(radians(camera.fieldOfView) * 0.5f);
    float tanX = tanY * camera.aspect();
    // Where a point may appear, from -1 to 1 across the screen.
    float left = -1 + 2 * margins.left, rightEdge = 1 - 2 * margins.right;
    float bottom = -1 + 2 * margins.bottom, top = 1 - 2 * margins.top;
    if (left >= rightEdge) left = rightEdge = 0;
    if (bottom >= top) bottom = top = 0;

    // For a camera `distance` back from the centre, the sideways and upward shifts of its aim
    // that keep every point inside; each point bounds them from both sides. Perspective scales
    // with depth; an orthographic camera's `distance` is its half height instead.
    struct Range {
        float low = -std::numeric_limits<float>::max(), high = std::numeric_limits<float>::max();
        bool empty() const { return low > high; }
        float middle() const { return (low + high) / 2; }
    };
    auto shifts = [&](float distance, Range& sideways, Range& upwards) {
        sideways = upwards = Range{};
        for (Vec3 p : points) {
            Vec3 q = p - centre;
            float depth = dot(q, forward) + (camera.orthographic ? 0 : distance);
            if (!camera.orthographic && depth <= camera.nearClip) return false;
            float scale = camera.orthographic ? distance : depth;
            float x = dot(q, right), y = dot(q, up);
            sideways.low = std::max(sideways.low, x - rightEdge * scale * tanX);
            sideways.high = std::min(sideways.high, x - left * scale * tanX);
            upwards.low = std::max(upwards.low, y - top * scale * tanY);
            upwards.high = std::min(upwards.high, y - bottom * scale * tanY);
        }
        return !sideways.empty() && !upwards.empty();
    };
    Range sideways, upwards;
    float low = 0.01f, high = maxDistance;
    if (!shifts(high, sideways, upwards)) low = high; // too big to fit: as far as allowed
    for (int i = 0; i < 40 && high - low > 1e-3f; ++i) {
        float middle = (low + high) / 2;
        (shifts(middle, sideways, upwards) ? high : low) = middle;
    }
    float distance = std::max(high, camera.orthographic ? 0.0f : minDistance);
    if (!shifts(distance, sideways, upwards)) return {centre, distance};
    return {centre + right * sideways.middle() + up * upwards.middle(), distance};
}

void BoardCamera::place(const Framing& framing, engine::Camera& camera) {
    engine::Quat rotation = engine::Quat::euler(pitch, 0, 0);
    Vec3 forward = rotation * Vec3::forward();
    if (camera.orthographic) {
        camera.orthographicSize = framing.distance;
        transform().setPosition(framing.aim - forward * (maxDistance / 2));
    } else {
        transform().setPosition(framing.aim - forward * framing.distance);
    }
    transform().setRotation(rotation);
}

void BoardCamera::update() {
    const LevelController* active = nullptr;
    for (engine::SceneObject* root : world().findWithTag("GameController"))
        if ((active = root->get<LevelController>())) break;
    auto* camera = object().get<engine::Camera>();
    if (!active || !camera) {
        framed_ = active;
        return;
    }
    if (volumeOf(*active).empty()) return;
    Framing target = framingOf(*active, *camera);
    engine::Vec2 screen = world().screenSize();
    bool resized = screen.x != framedScreen_.x || screen.y != framedScreen_.y;
    if (active != framed_ || resized) {
        current_ = target;
    } else {
        float dt = world().deltaTime();
        float k = glideSeconds > 0 ? 1 - std::exp(-dt / glideSeconds) : 1;
        Vec3 towards = target.aim - current_.aim;
        float still = 1e-4f;
        if (dot(towards, towards) < still * still &&
            std::abs(target.distance - current_.distance) < still)
            return; // settled: nothing moves, nothing to draw
        current_.aim = current_.aim + towards * k;
        current_.distance += (target.distance - current_.distance) * k;
        animating();
    }
    framed_ = active;
    framedScreen_ = screen;
    place(current_, *camera);
}

void BoardCamera::frame(const LevelController& level) {
    auto* camera = object().get<engine::Camera>();
    if (!camera) return;
    if (volumeOf(level).empty()) return;
    current_ = framingOf(level, *camera);
    framed_ = &level;
    framedScreen_ = world().screenSize();
    place(current_, *camera);
}

void BoardCamera::declareFields(engine::Fields& f) {
    f("pitch", pitch)("marginLeft", marginLeft)("marginRight", marginRight)(
        "marginBottom", marginBottom)("marginTop", marginTop)("minDistance", minDistance)(
        "maxDistance", maxDistance)("glideSeconds", glideSeconds);
}

} // namespace level
