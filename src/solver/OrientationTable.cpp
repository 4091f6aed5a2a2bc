// Builds the roll and spin tables from integer rotation matrices.
#include "solver/OrientationTable.h"

#include "leveldata/DieFaces.h"

namespace pebblix {

namespace {

IntMatrix3 multiply(const IntMatrix3& a, const IntMatrix3& b) {
    IntMatrix3 result{};
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            for (std::size_t k = 0; k < 3; ++k) result[i][j] += a[i][k] * b[k][j];
        }
    }
    return result;
}

// World quarter turns by the right-hand formula: +90 about +X carries +Y to +Z, about +Z
// carries +X to +Y, about +Y carries +Z to +X.
constexpr IntMatrix3 X_PLUS = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}};
constexpr IntMatrix3 X_MINUS = {{{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}};
constexpr IntMatrix3 Z_PLUS = {{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}};
constexpr IntMatrix3 Z_MINUS = {{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}};
constexpr IntMatrix3 Y_PLUS = {{{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}};
constexpr IntMatrix3 Y_MINUS = {{{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};

} // namespace

const OrientationTable& OrientationTable::instance() {
    static const OrientationTable table;
    return table;
}

OrientationTable::OrientationTable() : orientations_(DieFaces::all()) {
    // Roll axes: forward about +X, backward about -X, left about +Z, right about -Z.
    const std::array<IntMatrix3, 5> rollTurns = {IntMatrix3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
                                                 X_PLUS, X_MINUS, Z_PLUS, Z_MINUS};
    for (std::uint8_t i = 0; i < 24; ++i) {
        const IntMatrix3 rotation = DieFaces::rotation(orientations_[i]);
        for (std::size_t d = 0; d < rollTurns.size(); ++d) {
            rolled_[d][i] = indexOf(DieFaces::orientationOf(multiply(rollTurns[d], rotation)));
        }
        spun_[1][i] = indexOf(DieFaces::orientationOf(multiply(Y_PLUS, rotation)));
        spun_[0][i] = indexOf(DieFaces::orientationOf(multiply(Y_MINUS, rotation)));
    }
}

std::uint8_t OrientationTable::indexOf(DieOrientation orientation) const {
    for (std::uint8_t i = 0; i < 24; ++i) {
        if (orientations_[i] == orientation) return i;
    }
    return 0;
}

} // namespace pebblix
