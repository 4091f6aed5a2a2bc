// PhoneLayout: whether the interface takes its phone placement — while the screen stands taller
// than it is wide, on a phone held upright or a tall desktop window alike. A phone on its side
// has a monitor's shape, with room beside the corner buttons, and keeps the wide placement:
// the phone placement there would put the title card across the middle of the board.
#pragma once

#include "engine/scene/World.h"

namespace ui {

inline bool usePhoneLayout(const engine::World& world) {
    const engine::Vec2 screen = world.screenSize();
    return screen.x < screen.y;
}

} // namespace ui
