// Whether a screen point lies over an interface element that catches the pointer.
#pragma once

#include "engine/math/Vec2.h"

namespace engine {

class World;

// True when `pointer` (pixels, origin bottom-left) is over an active, enabled image with
// raycastTarget set, on any active canvas, on a screen of `screen` pixels.
bool pointerOverInterface(const World& world, Vec2 pointer, Vec2 screen);

} // namespace engine
