// The 24 die orientations as small indexes, with what rolls and quarter spins do to each.
#pragma once

#include "leveldata/LevelData.h"
#include "solver/Direction.h"

#include <array>
#include <cstdint>

namespace pebblix {

class OrientationTable {
public:
    static const OrientationTable& instance();

    std::uint8_t indexOf(DieOrientation orientation) const;
    DieOrientation orientation(std::uint8_t index) const { return orientations_[index]; }
    int topFace(std::uint8_t index) const { return orientations_[index].up; }
    // A roll tips the top face towards the direction of travel.
    std::uint8_t rolled(std::uint8_t index, Direction direction) const {
        return rolled_[static_cast<std::size_t>(direction)][index];
    }
    // A quarter turn about the vertical axis, clockwise seen from above (+Z turns to +X).
    std::uint8_t spun(std::uint8_t index, bool clockwise) const {
        return spun_[clockwise ? 1 : 0][index];
    }

private:
    OrientationTable();
    std::array<DieOrientation, 24> orientations_{};
    std::array<std::array<std::uint8_t, 24>, 5> rolled_{};
    std::array<std::array<std::uint8_t, 24>, 2> spun_{};
};

} // namespace pebblix
