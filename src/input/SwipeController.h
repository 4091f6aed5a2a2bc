// SwipeController: picks a die with the pointer and rolls it with a diagonal swipe or the arrows.
#pragma once

#include "engine/math/Vec2.h"
#include "engine/scene/Behaviour.h"

#include <optional>

namespace input {

enum class RollDirection;

class SwipeController : public engine::Behaviour {
public:
    static constexpr float PICK_DISTANCE = 100;

    engine::SceneObject* selectedObject = nullptr; // the die under the pointer, or none

    // The roll a swipe moving along `movement` asks for: the screen diagonals map onto the
    // board (up-right forward, down-left backward, up-left left, down-right right); none when
    // either component is 0.
    static std::optional<RollDirection> swipeDirection(engine::Vec2 movement);

    void update() override;

private:
    void CheckKeyboardInput();
    void pick();
};

} // namespace input
