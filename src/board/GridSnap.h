// GridSnap: snapping a die or gear orientation to whole right angles.
#pragma once

#include "engine/math/Quat.h"

namespace board {

// Each Euler angle (as read back, 0..360) to the nearest multiple of 90, halves to even.
engine::Vec3 snapEulerAngles(engine::Vec3 degrees);

// The rotation whose Euler angles are `rotation`'s, each snapped to a multiple of 90.
engine::Quat snapToRightAngles(engine::Quat rotation);

} // namespace board
