// Geometry of a die's faces: the local direction of every face number and the 24 orientations.
#pragma once

#include "leveldata/LevelData.h"

#include <array>

namespace pebblix {

struct IntVec3 {
    int x = 0;
    int y = 0;
    int z = 0;
    friend bool operator==(const IntVec3&, const IntVec3&) = default;
};

// A proper rotation with entries -1, 0, 1; rows are world axes, columns local axes.
using IntMatrix3 = std::array<std::array<int, 3>, 3>;

class DieFaces {
public:
    // The direction, in the die's own frame, that face `face` (1..6) looks along.
    static IntVec3 localNormal(int face);
    // The face looking along `localDirection` (an axis direction), or 0 for any other vector.
    static int faceAlong(IntVec3 localDirection);
    // True when `up` and `forward` are faces 1..6 that are neighbours on the die.
    static bool isValid(DieOrientation orientation);
    // The rotation from the die's frame to the world for a valid orientation.
    static IntMatrix3 rotation(DieOrientation orientation);
    // The orientation of a rotation made only of quarter turns.
    static DieOrientation orientationOf(const IntMatrix3& rotation);
    // All 24 orientations, up face major, forward face minor.
    static std::array<DieOrientation, 24> all();
};

} // namespace pebblix
