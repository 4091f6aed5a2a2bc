// BoardCamera: keeps the whole board of the level in play in view, from the intro to the tumble.
//
// The camera looks down at a fixed angle towards +Z (the up arrow's way) and stands as close as
// it can while everything the level shows stays inside the screen's margins, on any screen
// shape. During the intro the level spins about the origin, so the camera frames the circle the
// board sweeps; once play begins it closes in on the board itself, with room for dice turning
// over or tumbling at its edges. It glides between framings; only a new level (behind the fade)
// or a new screen size (the picture changes shape anyway) puts it in place at once.
#pragma once

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace engine {
class Camera;
}

namespace level {

class LevelController;

class BoardCamera : public engine::Behaviour {
public:
    float pitch = 53.13f; // degrees below the horizon
    // Shares of the screen kept clear at each edge; the top also leaves room for the HUD.
    float marginLeft = 0.06f, marginRight = 0.06f, marginBottom = 0.06f, marginTop = 0.14f;
    float minDistance = 5; // never closer than this, so a tiny board stays a board
    float maxDistance = 80;
    float glideSeconds = 0.4f; // time constant of the move from one framing to the next

    // Where the camera stands for one framing: the point it looks at and how far back it is
    // (for an orthographic camera, its size).
    struct Framing {
        engine::Vec3 aim;
        float distance = 0;
    };

    void update() override;
    // Puts the camera at this level's framing for its present phase at once.
    void frame(const LevelController& level);
    // Shares of the screen kept clear at each edge.
    struct Margins {
        float left, right, bottom, top;
    };
    // The framing that shows every point inside the margins, on this camera and screen.
    Framing framingFor(const std::vector<engine::Vec3>& points, const engine::Camera& camera) const;
    Framing framingFor(const std::vector<engine::Vec3>& points, const engine::Camera& camera,
                       const Margins& margins) const;
    // The framing for the level's present phase; while its tutorial pictures may show, the
    // board keeps clear of them as well as of the margins.
    Framing framingOf(const LevelController& level, const engine::Camera& camera) const;
    // What the level shows in its present phase: the swept circle during the intro, the board
    // with room for its dice afterwards.
    std::vector<engine::Vec3> volumeOf(const LevelController& level) const;
    void declareFields(engine::Fields& f) override;

private:
    void place(const Framing& framing, engine::Camera& camera);

    const LevelController* framed_ = nullptr;
    engine::Vec2 framedScreen_{};
    Framing current_;
};

} // namespace level
