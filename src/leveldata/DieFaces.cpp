// Face directions and orientation conversions for the die.
#include "leveldata/DieFaces.h"

namespace pebblix {

namespace {

IntVec3 cross(IntVec3 a, IntVec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

} // namespace

IntVec3 DieFaces::localNormal(int face) {
    switch (face) {
    case 6:
        return {0, 1, 0};
    case 1:
        return {0, -1, 0};
    case 5:
        return {-1, 0, 0};
    case 2:
        return {1, 0, 0};
    case 4:
        return {0, 0, 1};
    case 3:
        return {0, 0, -1};
    default:
        return {};
    }
}

int DieFaces::faceAlong(IntVec3 localDirection) {
    for (int face = 1; face <= 6; ++face) {
        if (localNormal(face) == localDirection) return face;
    }
    return 0;
}

bool DieFaces::isValid(DieOrientation orientation) {
    const bool inRange = orientation.up >= 1 && orientation.up <= 6 && orientation.forward >= 1 &&
                         orientation.forward <= 6;
    return inRange && orientation.up != orientation.forward &&
           orientation.up + orientation.forward != 7;
}

IntMatrix3 DieFaces::rotation(DieOrientation orientation) {
    // The rotation R sends local normal n(up) to world +Y and n(forward) to +Z, so the rows
    // of R (images of the world axes under R transposed) are n(up) x n(forward), n(up), n(fwd).
    const IntVec3 up = localNormal(orientation.up);
    const IntVec3 forward = localNormal(orientation.forward);
    const IntVec3 right = cross(up, forward);
    return {{{right.x, right.y, right.z}, {up.x, up.y, up.z}, {forward.x, forward.y, forward.z}}};
}

DieOrientation DieFaces::orientationOf(const IntMatrix3& r) {
    return {faceAlong({r[1][0], r[1][1], r[1][2]}), faceAlong({r[2][0], r[2][1], r[2][2]})};
}

std::array<DieOrientation, 24> DieFaces::all() {
    std::array<DieOrientation, 24> result{};
    std::size_t next = 0;
    for (int up = 1; up <= 6; ++up) {
        for (int forward = 1; forward <= 6; ++forward) {
            if (isValid({up, forward})) result[next++] = {up, forward};
        }
    }
    return result;
}

} // namespace pebblix
