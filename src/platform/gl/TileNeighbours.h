// TileNeighbours: which sides of the board's tiles are hidden against a touching tile.
//
// Between two tiles side by side, both side faces are out of sight, yet a rasteriser still
// depth-tests every pixel of them: on a full board that is more area than the tops. The
// renderer folds hidden sides away in the vertex shader, so only the board's rim shows them.
#pragma once

#include "platform/gl/Mat4.h"

#include <cstdint>
#include <unordered_set>

namespace platform::gl {

class TileNeighbours {
public:
    // Bits of a tile's local sides, as its mesh's side normals point.
    static constexpr int POSITIVE_X = 1, NEGATIVE_X = 2, POSITIVE_Z = 4, NEGATIVE_Z = 8;

    void clear() { cells_.clear(); }
    // Records a tile. Only unit tiles standing upright, turned in quarter turns, can hide
    // another's side; any other is ignored.
    void add(const Mat4& model);
    // The sides of this tile that touch another recorded tile (0 for one off the grid).
    int hiddenSides(const Mat4& model) const;

private:
    static bool onGrid(const Mat4& model);
    static std::uint64_t cellKey(float x, float y, float z);
    std::unordered_set<std::uint64_t> cells_;
};

} // namespace platform::gl
