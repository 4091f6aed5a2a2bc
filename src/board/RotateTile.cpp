// The gear's quarter turn: rising and sinking while it turns, snapped when done.
#include "board/RotateTile.h"

#include "board/GridSnap.h"
#include "engine/content/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"

namespace board {

// Turns a gear a quarter turn, lifting it slightly and lowering it again, and picks its material
// from a set number and a direction. Activate starts a turn by zeroing angleChange, update
// advances it frame by frame, and ReloadTile makes update fetch the material again.
const char* RotateTile::materialPath(std::int32_t set, bool clockwise) {
    switch (set) {
    case 0:
        return clockwise ? "Misc/Materials/clockwise" : "Misc/Materials/counterclockwise";
    case 1:
        return clockwise ? "Misc/Materials/clockwise2" : "Misc/Materials/counterclockwise2";
    case 2:
        return clockwise ? "Misc/Materials/clockwise3" : "Misc/Materials/counterclockwise3";
    case 3:
        return clockwise ? "Misc/Materials/clockwiseCB" : "Misc/Materials/counterclockwiseCB";
    default:
        return "";
    }
}

void RotateTile::start() {
    engine::Vec3 p = transform().position();
    transform().setPosition({p.x, -0.54f, p.z});
}

// Leaves angleChange as it is, since Activate and Tile::Rotate zero it before the next turn.
void RotateTile::Reset() {
    active = false;
    transform().setEulerAngles({0, 0, 0});
}

void RotateTile::update() {
    float dt = world().deltaTime();
    if (!didSet) {
        const char* path = materialPath(alternative, isClockWise);
        if (*path)
            if (auto* renderer = object().get<engine::Renderer>())
                renderer->setMaterial(world().resources().material(path));
        didSet = true;
    }
    if (!active) return;
    animating();
    engine::Vec3 p = transform().position();
    // Rises for the first 45 degrees and sinks for the rest: at 90 degrees per second that is
    // about half a second and 0.05 units each way.
    transform().setPosition({p.x, angleChange < 45 ? p.y + dt * 0.1f : p.y - dt * 0.1f, p.z});
    // Tested before this frame's step is added, so the turn ends one frame after reaching 90. With
    // dt 0.4 the angle goes 36, 72, 108, and the fourth frame snaps.
    if (angleChange >= 90) {
        transform().setPosition({p.x, -0.54f, p.z});
        active = false;
        transform().setRotation(snapToRightAngles(transform().rotation()));
        return;
    }
    engine::Vec3 e = transform().eulerAngles();
    e.y += isClockWise ? dt * 90 : -dt * 90;
    transform().setEulerAngles(e);
    angleChange += dt * 90;
}

void RotateTile::declareFields(engine::Fields& f) {
    f("isClockWise", isClockWise)("alternative", alternative);
}

} // namespace board
