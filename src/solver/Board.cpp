// Indexes a level's tiles by cell and numbers the flag bits a state keeps.
#include "solver/Board.h"

#include "solver/OrientationTable.h"

#include <algorithm>

namespace pebblix {

// Turns level data into lookup tables and hands out flag bits for what can change during play. The
// first pass over the tiles checks them and numbers their bits; only then are the padded cells and
// the goal mask filled, since both need the finished numbering. A failure returns a message and no
// board. The other methods read the finished board: one measures the rectangle in use, the other
// gives the starting state.
BoardBuildResult Board::build(const LevelData& level) {
    BoardBuildResult result;
    if (level.dice.empty() || level.dice.size() > static_cast<std::size_t>(MAX_DICE)) {
        result.error = "the solver handles 1 to " + std::to_string(MAX_DICE) + " dice";
        return result;
    }
    Board board;
    board.level_ = level;
    // Filled with -1 before the loop, because the duplicate test below reads it through tileAt.
    board.tileAt_.assign(static_cast<std::size_t>(BOARD_SPAN * BOARD_SPAN), -1);
    const bool hasFireDie = std::any_of(level.dice.begin(), level.dice.end(),
                                        [](const auto& d) { return d.kind == DiceType::Fire; });
    for (std::size_t i = 0; i < level.tiles.size(); ++i) {
        const TilePlacement& tile = level.tiles[i];
        const int index = static_cast<int>(i);
        // tileAt also gives -1 for a cell off the board, so the ranges need their own test before
        // the index below is formed.
        if (board.tileAt(tile.x, tile.z) != -1 || tile.x < BOARD_MIN || tile.x > BOARD_MAX ||
            tile.z < BOARD_MIN || tile.z > BOARD_MAX) {
            result.error = "tile outside the board or two tiles on one cell";
            return result;
        }
        board.tileAt_[static_cast<std::size_t>((tile.z - BOARD_MIN) * BOARD_SPAN +
                                               (tile.x - BOARD_MIN))] =
            static_cast<std::int16_t>(index);
        board.types_.push_back(tile.type);
        // A Fire die crumbles every tile it leaves, so with one on the board any tile can go.
        const bool canCrumble = hasFireDie || tile.type == TYPE::DESTROY;
        // A tile may take two bits, one or none. With no Fire die, a goal followed by a DESTROY
        // tile gets goal bit 0 and crumble bit 1; with one, the goal gets crumble bit 0 and goal
        // bit 1, and the next tile crumble bit 2.
        board.crumbleBit_.push_back(canCrumble ? board.flagBits_++ : -1);
        const int value = static_cast<int>(tile.type);
        const bool isGoal = value >= 1 && value <= 6;
        board.goalBit_.push_back(isGoal ? board.flagBits_++ : -1);
        if (isGoal) ++board.goalCount_;
    }
    if (board.flagBits_ > MAX_FLAG_WORDS * 64) {
        result.error = "the level has more goal and crumbling tiles than the solver keeps (" +
                       std::to_string(MAX_FLAG_WORDS * 64) + ")";
        return result;
    }
    // Rounds up to whole words: 64 bits need one word, 65 need two.
    board.flagWords_ = (board.flagBits_ + 63) / 64;
    board.cells_.assign(static_cast<std::size_t>(PADDED_SPAN * PADDED_SPAN), {});
    for (std::size_t i = 0; i < level.tiles.size(); ++i) {
        board.cells_[static_cast<std::size_t>(cellOf(level.tiles[i].x, level.tiles[i].z))] = {
            static_cast<std::int16_t>(i), static_cast<std::int16_t>(board.crumbleBit_[i]),
            static_cast<std::int16_t>(board.goalBit_[i]),
            static_cast<std::uint8_t>(level.tiles[i].type)};
    }
    for (const int bit : board.goalBit_) {
        // Bit 70, for example, is bit 6 of word 1. The limit checked above keeps the word index
        // inside the mask.
        if (bit >= 0)
            board.goalMask_[static_cast<std::size_t>(bit / 64)] |= std::uint64_t{1} << (bit % 64);
    }
    for (const DiePlacement& die : level.dice) board.kinds_.push_back(die.kind);
    result.board = std::move(board);
    return result;
}

Board::Span Board::span(const PuzzleState& from) const {
    // The bounds start inside out, so the first cell included sets all four.
    int minX = BOARD_MAX + 1, minZ = BOARD_MAX + 1, maxX = BOARD_MIN - 1, maxZ = BOARD_MIN - 1;
    const auto include = [&](int x, int z) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minZ = std::min(minZ, z);
        maxZ = std::max(maxZ, z);
    };
    for (int tile = 0; tile < tileCount(); ++tile) include(tileX(tile), tileZ(tile));
    for (const DiePlacement& die : level_.dice) include(die.x, die.z);
    for (int die = 0; die < diceCount(); ++die)
        include(from.dice[static_cast<std::size_t>(die)].x,
                from.dice[static_cast<std::size_t>(die)].z);
    // Both ends count: columns -2 to 3 give a width of 6.
    return {minX, minZ, maxX - minX + 1, maxZ - minZ + 1};
}

PuzzleState Board::placedState() const {
    PuzzleState state;
    for (std::size_t i = 0; i < level_.dice.size(); ++i) {
        const DiePlacement& die = level_.dice[i];
        // Dice start with no direction and initialMove false, so none counts as travelling.
        state.dice[i] = {static_cast<std::int8_t>(die.x), static_cast<std::int8_t>(die.z),
                         OrientationTable::instance().indexOf(die.orientation),
                         static_cast<std::uint8_t>(Direction::NONE), false};
    }
    return state;
}

} // namespace pebblix
