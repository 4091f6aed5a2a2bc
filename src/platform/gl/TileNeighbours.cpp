// Finding tile sides that face a touching tile.
#include "platform/gl/TileNeighbours.h"

#include <cmath>

namespace platform::gl {

namespace {
constexpr float TOLERANCE = 1e-3f;
bool near(float a, float b) { return std::abs(a - b) < TOLERANCE; }
} // namespace

bool TileNeighbours::onGrid(const Mat4& model) {
    const auto& m = model.m;
    // Up stays up at unit scale, and the local X axis lies along world X or Z.
    bool upright = near(m[4], 0) && near(m[5], 1) && near(m[6], 0) && near(m[1], 0);
    bool quarterTurn =
        (near(std::abs(m[0]), 1) && near(m[2], 0)) || (near(m[0], 0) && near(std::abs(m[2]), 1));
    bool unitDepth = near(std::abs(m[8]) + std::abs(m[10]), 1);
    return upright && quarterTurn && unitDepth;
}

std::uint64_t TileNeighbours::cellKey(float x, float y, float z) {
    // Sixteenths of a unit, so that float noise in placements lands in the same cell.
    auto quantise = [](float v) {
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(std::lround(v * 16)) &
                                          0x1fffff);
    };
    return quantise(x) | quantise(y) << 21 | quantise(z) << 42;
}

void TileNeighbours::add(const Mat4& model) {
    if (onGrid(model)) cells_.insert(cellKey(model.m[12], model.m[13], model.m[14]));
}

int TileNeighbours::hiddenSides(const Mat4& model) const {
    if (!onGrid(model)) return 0;
    const auto& m = model.m;
    float x = m[12], y = m[13], z = m[14];
    // Local +X and +Z in the world, from the matrix's first and third columns.
    float xx = m[0], xz = m[2], zx = m[8], zz = m[10];
    int hidden = 0;
    if (cells_.count(cellKey(x + xx, y, z + xz))) hidden |= POSITIVE_X;
    if (cells_.count(cellKey(x - xx, y, z - xz))) hidden |= NEGATIVE_X;
    if (cells_.count(cellKey(x + zx, y, z + zz))) hidden |= POSITIVE_Z;
    if (cells_.count(cellKey(x - zx, y, z - zz))) hidden |= NEGATIVE_Z;
    return hidden;
}

} // namespace platform::gl
