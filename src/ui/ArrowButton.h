// ArrowButton: one of the on-screen arrows around the selected die. A click or tap on it
// (its collider) asks the arrow canvas's UIMovement for a roll that way.
#pragma once

#include "engine/scene/Behaviour.h"

#include <cstdint>

namespace ui {

class ArrowButton : public engine::Behaviour {
public:
    enum class Way : std::int32_t { Up, Down, Left, Right };
    Way way = Way::Up; // content

    void onPointerDown() override;
    void declareFields(engine::Fields& f) override;
};

} // namespace ui
