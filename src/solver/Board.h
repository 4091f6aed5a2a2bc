// The fixed facts of a level as the rules need them: tiles by cell, dice kinds, flag numbering.
#pragma once

#include "leveldata/LevelData.h"
#include "solver/Direction.h"
#include "solver/PuzzleState.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pebblix {

inline constexpr int BOARD_SPAN = BOARD_MAX - BOARD_MIN + 1;
// The board with a ring of empty cells around it, so a step off the edge needs no bounds test.
inline constexpr int PADDED_SPAN = BOARD_SPAN + 2;

struct BoardBuildResult;

class Board {
public:
    // Fails when the level has more dice, goals or crumbling tiles than a state can hold.
    static BoardBuildResult build(const LevelData& level);

    // The tile at a cell, or -1 for no tile (also outside the board).
    int tileAt(int x, int z) const {
        if (x < BOARD_MIN || x > BOARD_MAX || z < BOARD_MIN || z > BOARD_MAX) return -1;
        return tileAt_[static_cast<std::size_t>((z - BOARD_MIN) * BOARD_SPAN + (x - BOARD_MIN))];
    }
    // The tile at a cell unless it has crumbled (its collider is then off), else -1.
    int intactTileAt(int x, int z, const PuzzleState& state) const {
        const int tile = tileAt(x, z);
        if (tile < 0) return -1;
        const int bit = crumbleBit_[static_cast<std::size_t>(tile)];
        return bit >= 0 && state.flag(bit) ? -1 : tile;
    }
    // Cell numbers for the rules' inner loop: a cell on the board or one step beyond its edge.
    static int cellOf(int x, int z) {
        return (z - BOARD_MIN + 1) * PADDED_SPAN + (x - BOARD_MIN + 1);
    }
    static int cellStep(Direction direction) {
        return stepZ(direction) * PADDED_SPAN + stepX(direction);
    }
    // What the rules read of a cell, in one lookup: the tile, its flag bits and its kind.
    struct Cell {
        std::int16_t tile = -1;
        std::int16_t crumbleBit = -1;
        std::int16_t goalBit = -1;
        std::uint8_t type = TYPE::BLANK;
        TYPE kind() const { return static_cast<TYPE>(type); }
    };
    // Every padded cell by its number; the rules' inner loop indexes it directly.
    const Cell* cells() const { return cells_.data(); }
    int tileAtCell(int cell) const { return cells_[static_cast<std::size_t>(cell)].tile; }
    int intactTileAtCell(int cell, const PuzzleState& state) const {
        // One lookup gives both the tile and its crumble bit: this runs for every ray a move casts.
        const Cell& at = cells_[static_cast<std::size_t>(cell)];
        return at.crumbleBit >= 0 && state.flag(at.crumbleBit) ? -1 : at.tile;
    }
    // The tile a die could enter at a cell: intact and not `BLANK`, else -1. Occupancy is the
    // caller's to test.
    int enterableTileAtCell(int cell, const PuzzleState& state) const {
        const Cell& at = cells_[static_cast<std::size_t>(cell)];
        if (at.kind() == TYPE::BLANK) return -1; // also no tile at all
        return at.crumbleBit >= 0 && state.flag(at.crumbleBit) ? -1 : at.tile;
    }
    int tileCount() const { return static_cast<int>(types_.size()); }
    TYPE type(int tile) const { return types_[static_cast<std::size_t>(tile)]; }
    int tileX(int tile) const { return level_.tiles[static_cast<std::size_t>(tile)].x; }
    int tileZ(int tile) const { return level_.tiles[static_cast<std::size_t>(tile)].z; }
    // Flag bit of the tile's crumbled state, or -1 when it can never crumble.
    int crumbleBit(int tile) const { return crumbleBit_[static_cast<std::size_t>(tile)]; }
    // Flag bit of the goal tile's `didComplete`, or -1 for a tile that is not a goal.
    int goalBit(int tile) const { return goalBit_[static_cast<std::size_t>(tile)]; }
    int goalCount() const { return goalCount_; }
    int flagBits() const { return flagBits_; }
    int flagWords() const { return flagWords_; }
    // The flag bits of all goal tiles, for the goal test.
    const std::array<std::uint64_t, MAX_FLAG_WORDS>& goalMask() const { return goalMask_; }

    int diceCount() const { return static_cast<int>(kinds_.size()); }
    DiceType kind(int die) const { return kinds_[static_cast<std::size_t>(die)]; }
    // Dice as placed in the file, before the intro's landing checks.
    PuzzleState placedState() const;
    // The smallest rectangle of cells holding every tile, every die of the file and every die
    // of `from`: where a search from `from` numbers its cells.
    struct Span {
        int minX = 0, minZ = 0, width = 1, depth = 1;
    };
    Span span(const PuzzleState& from) const;
    const LevelData& level() const { return level_; }

private:
    LevelData level_;
    std::vector<std::int16_t> tileAt_;
    std::vector<Cell> cells_;
    std::vector<TYPE> types_;
    std::vector<int> crumbleBit_;
    std::vector<int> goalBit_;
    std::vector<DiceType> kinds_;
    std::array<std::uint64_t, MAX_FLAG_WORDS> goalMask_{};
    int goalCount_ = 0;
    int flagBits_ = 0;
    int flagWords_ = 0;
};

struct BoardBuildResult {
    std::optional<Board> board;
    std::string error;
};

} // namespace pebblix
