// Pointer picking through the main camera, one-finger swipes and arrow keys on the picked die.
#include "input/SwipeController.h"

#include "board/RollCube.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "input/RollRequest.h"

namespace input {

using engine::Key;

// Turns the pointer, a one-finger drag and the arrow keys into roll requests for one picked die.
// An update does nothing while the level is paused or complete; otherwise it serves the keyboard,
// picks under the held button, reads the swipe and drops the selection on release. Swipes and keys
// share selectedObject, and since picking runs after the keyboard, a key acts on the selection an
// earlier frame left.
std::optional<RollDirection> SwipeController::swipeDirection(engine::Vec2 movement) {
    engine::Vec2 d = movement.normalized();
    if (d.x > 0 && d.y > 0) return RollDirection::Forward;
    if (d.x < 0 && d.y < 0) return RollDirection::Backward;
    if (d.x < 0 && d.y > 0) return RollDirection::Left;
    if (d.x > 0 && d.y < 0) return RollDirection::Right;
    return std::nullopt;
}

void SwipeController::update() {
    auto* level = object().get<level::LevelController>();
    if (!level || level->isPaused || level->didComplete) return;
    CheckKeyboardInput();
    const engine::InputState& in = world().input();

    // Picking is skipped during a move, so the toggle in pick cannot drop or change the die while
    // it rolls.
    if (in.mouseButton(0) && !level->isMoving) pick();

    if (in.touchCount() == 1 && in.touches()[0].phase == engine::TouchPhase::Moved &&
        selectedObject && !level->isMoving) {
        auto* die = selectedObject->get<board::RollCube>();
        if (auto direction = swipeDirection(in.touches()[0].deltaPosition); die && direction)
            requestRoll(*die, *direction, *level);
    }

    if (in.mouseButtonUp(0)) selectedObject = nullptr;
}

void SwipeController::pick() {
    engine::Camera* camera = world().mainCamera();
    if (!camera) return;
    engine::Ray ray = camera->screenPointToRay(world().input().pointerPosition());
    auto hit = world().physics().raycast(ray, PICK_DISTANCE);
    // A miss, or a hit on something without a RollCube such as a tile, leaves the earlier
    // selection as it was.
    if (!hit || !hit->object().get<board::RollCube>()) return;
    // Runs every frame the button is held: over one die the pick alternates with none.
    engine::SceneObject* picked = &hit->object();
    selectedObject = picked == selectedObject ? nullptr : picked;
}

void SwipeController::CheckKeyboardInput() {
    if (!selectedObject) return;
    auto* level = object().get<level::LevelController>();
    auto* die = selectedObject->get<board::RollCube>();
    if (!level || !die || level->isMoving) return;
    const engine::InputState& in = world().input();
    static constexpr std::pair<Key, RollDirection> KEYS[] = {
        {Key::Up, RollDirection::Forward},
        {Key::Down, RollDirection::Backward},
        {Key::Left, RollDirection::Left},
        {Key::Right, RollDirection::Right},
    };
    // Array order settles ties: with Up and Left both down, Forward is requested and the return
    // keeps Left from adding a second roll.
    for (auto [key, direction] : KEYS) {
        if (!in.keyDown(key)) continue;
        requestRoll(*die, direction, *level);
        return;
    }
}

} // namespace input
