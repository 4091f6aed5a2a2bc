// Right-angle snapping by Euler angles.
#include "board/GridSnap.h"

#include "engine/math/Snap.h"

namespace board {

// Rounds each angle on its own and rebuilds the rotation from the three: 130 / 90 is about 1.44,
// which gives 90.
engine::Vec3 snapEulerAngles(engine::Vec3 e) {
    auto snap = [](float angle) { return 90.0f * engine::roundHalfEven(angle / 90.0f); };
    return {snap(e.x), snap(e.y), snap(e.z)};
}

engine::Quat snapToRightAngles(engine::Quat rotation) {
    return engine::Quat::euler(snapEulerAngles(rotation.eulerAngles()));
}

} // namespace board
