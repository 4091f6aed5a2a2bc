// The rectangle every die stays in, and a slot for every move of every die in it.
#include "solver/LoneMoveTable.h"

#include <algorithm>
#include <bit>

namespace pebblix {

LoneMoveTable::LoneMoveTable(const Board& board, const PuzzleState& from) {
    int maxX = BOARD_MIN - 1;
    int maxZ = BOARD_MIN - 1;
    minX_ = BOARD_MAX + 1;
    minZ_ = BOARD_MAX + 1;
    const auto include = [&](int x, int z) {
        minX_ = std::min(minX_, x);
        maxX = std::max(maxX, x);
        minZ_ = std::min(minZ_, z);
        maxZ = std::max(maxZ, z);
    };
    for (int tile = 0; tile < board.tileCount(); ++tile) include(board.tileX(tile), board.tileZ(tile));
    for (int die = 0; die < board.diceCount(); ++die)
        include(from.dice[static_cast<std::size_t>(die)].x, from.dice[static_cast<std::size_t>(die)].z);
    width_ = maxX - minX_ + 1;
    depth_ = maxZ - minZ_ + 1;
    cellCount_ = width_ * depth_;
    usable_ = cellCount_ <= MAX_CELLS && board.flagWords() <= 1;
    if (!usable_) return;
    cellFlags_.assign(static_cast<std::size_t>(cellCount_), 0);
    for (int tile = 0; tile < board.tileCount(); ++tile) {
        std::uint64_t& flags =
            cellFlags_[static_cast<std::size_t>(numberOf(board.tileX(tile), board.tileZ(tile)))];
        for (const int bit : {board.crumbleBit(tile), board.goalBit(tile)})
            if (bit >= 0) flags |= std::uint64_t{1} << static_cast<unsigned>(bit);
    }
    moves_.resize(static_cast<std::size_t>(board.diceCount() * cellCount_) * ORIENTATIONS * 4);
}

std::uint64_t LoneMoveTable::flagsOf(CellMask cells) const {
    std::uint64_t flags = 0;
    for (int word = 0; word < 2; ++word) {
        auto bits = static_cast<std::uint64_t>(cells >> (64U * static_cast<unsigned>(word)));
        for (; bits != 0; bits &= bits - 1)
            flags |= cellFlags_[static_cast<std::size_t>(64 * word + std::countr_zero(bits))];
    }
    return flags;
}

} // namespace pebblix
