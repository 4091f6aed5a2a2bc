// What a roll comes to when its die moves alone, remembered by die, cell, orientation and
// direction.
#pragma once

#include "solver/Board.h"
#include "solver/Direction.h"
#include "solver/PuzzleState.h"
#include "solver/StepResult.h"

#include <cstdint>
#include <vector>

namespace pebblix {

// Most moves of a search roll one die while every other die stays quiet and far from its path:
// the move then comes to the same wherever the others stand. The first time such a move is
// played through the full rules, the chain notes the cells where another die would have been
// seen (a cell entered or tested for a die, a ray's cells) and the flag bits of those cells;
// the move is then taken from here whenever no other die stands on those cells and those bits
// are as they were.
//
// Cells are numbered within the smallest rectangle holding every tile and every die; a board
// whose rectangle has more cells than a mask holds, or more flags than one word, has no table.
class LoneMoveTable {
public:
    __extension__ using CellMask = unsigned __int128;
    static constexpr int MAX_CELLS = 128;

    // What a move does to the board and what it depends on; moves that do the same share one.
    struct Effect {
        CellMask cells = 0;        // another die on one of these would take part in the move
        std::uint64_t touched = 0; // the flag bits of those cells and of the die's own cell
        std::uint64_t before = 0;  // those bits as the move found them
        std::uint64_t after = 0;   // and as it left them
        // Every goal among the touched bits was met at one goal test: the move solves the
        // level when every other goal is met too.
        bool meetsTouchedGoals = false;
        friend bool operator==(const Effect&, const Effect&) = default;
    };
    // Eight bytes, so that a table of every move of every die stays small.
    struct Move {
        std::uint32_t effect = 0; // the effect's number plus one; zero while the move is unknown
        // Where and how the die comes to rest.
        std::int8_t x = 0;
        std::int8_t z = 0;
        std::uint8_t orientation = 0;
        std::uint8_t rest = 0; // the outcome, the direction and `initialMove`, in bits

        StepOutcome outcome() const { return static_cast<StepOutcome>(rest >> 4U); }
        DieState die() const {
            return {x, z, orientation, static_cast<std::uint8_t>(rest & 7U), (rest & 8U) != 0};
        }
    };

    // `from` is where the search starts: dice rest off the tiles only where they began.
    LoneMoveTable(const Board& board, const PuzzleState& from);

    bool usable() const { return usable_; }
    // Makes room for every move: the table holds nothing until a chain takes it up.
    void open();
    // The cell's number in the rectangle, or -1 outside it (no die is ever there).
    int numberOf(int x, int z) const {
        const int column = x - minX_;
        const int row = z - minZ_;
        if (column < 0 || column >= width_ || row < 0 || row >= depth_) return -1;
        return row * width_ + column;
    }
    static CellMask bit(int number) { return CellMask{1} << static_cast<unsigned>(number); }
    // The flag bits of every cell in `cells`.
    std::uint64_t flagsOf(CellMask cells) const;

    const Effect& effect(const Move& move) const { return effects_[move.effect - 1]; }
    // Notes what the move came to.
    void remember(Move& move, const Effect& effect, const DieState& die, StepOutcome outcome);

    Move& at(int die, int number, int orientation, Direction direction) {
        const auto index =
            ((static_cast<std::size_t>(die) * static_cast<std::size_t>(cellCount_) +
              static_cast<std::size_t>(number)) *
                 ORIENTATIONS +
             static_cast<std::size_t>(orientation)) *
                4 +
            (static_cast<std::size_t>(direction) - 1);
        return moves_[index];
    }
    std::size_t bytes() const {
        return moves_.capacity() * sizeof(Move) + effects_.capacity() * sizeof(Effect) +
               effectSlots_.capacity() * sizeof(std::uint32_t);
    }

private:
    static constexpr std::size_t ORIENTATIONS = 24;
    bool usable_ = false;
    int minX_ = 0;
    int minZ_ = 0;
    int width_ = 0;
    int depth_ = 0;
    int cellCount_ = 0;
    int diceCount_ = 0;
    std::vector<std::uint64_t> cellFlags_; // by cell number: its crumble and goal bits
    std::vector<Move> moves_;
    std::vector<Effect> effects_;
    // Open addressing over the effects, by number plus one, to find one met before.
    std::vector<std::uint32_t> effectSlots_;

    static std::uint64_t hashOf(const Effect& effect);
};

} // namespace pebblix
