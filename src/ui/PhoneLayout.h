// PhoneLayout: whether the interface takes its phone placement — on a phone always, and on
// a desktop while the window stands taller than it is wide, where the phone layout reads best.
#pragma once

#include "engine/scene/World.h"

namespace ui {

inline bool usePhoneLayout(const engine::World& world) {
    const engine::Vec2 screen = world.screenSize();
    return world.isPhone() || screen.x < screen.y;
}

} // namespace ui
