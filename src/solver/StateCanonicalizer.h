// Clears what no rule of a board can read again, and orders dice that can stand in for each other.
#pragma once

#include "solver/Board.h"

#include <array>
#include <vector>

namespace pebblix {

// Two states that differ only in fields no later rule reads lead to the same futures, so the
// search stores them once. Which fields can still be read depends on the board:
//
// - `CurrentDirection` of a resting die is read again only by an Ice die's own rules, or when an
//   Air die's pulse pushes the die (the push keeps the die's direction) onto ice or arrow-ice.
// - `initialMove` of a resting die is read again only when the die moves without being rolled
//   (an Ice die sliding on, a wind push, an air push) and then lands where ice, a gear tile or
//   its own Ice or Gear kind reads it. A roll sets it afresh; a Stone die is never pushed.
//
// Dice of one kind can also swap places when nothing depends on the order in which the level
// goes through its dice: that order shows only when several dice move in one move, that is, on
// boards with wind tiles or Ice dice, or an Air die that can slide after its push.
class StateCanonicalizer {
public:
    // `enabled` false keeps every field and the file's order (the reference search).
    StateCanonicalizer(const Board& board, bool enabled);

    void apply(PuzzleState& state) const;
    // For a state as the rules leave it: which file die sits in each slot of its canonical form.
    std::array<int, MAX_DICE> slotsOf(const PuzzleState& state) const;

    bool keepsDirection(int die) const { return keepDirection_[static_cast<std::size_t>(die)]; }
    bool keepsInitialMove(int die) const { return keepInitialMove_[static_cast<std::size_t>(die)]; }
    bool swapsDice() const { return swapDice_; }

    // The groups of two or more dice that swap, each by its file numbers in order. Within a
    // group dice are ordered by cell (z, then x), then by orientation, direction and
    // `initialMove` as far as they are kept.
    struct Group {
        std::array<int, MAX_DICE> members{};
        int size = 0;
    };
    const std::vector<Group>& groups() const { return groups_; }

private:
    int diceCount_;
    std::array<bool, MAX_DICE> keepDirection_{};
    std::array<bool, MAX_DICE> keepInitialMove_{};
    bool swapDice_ = false;
    // Dice of one kind, as runs of file numbers: `groupOf_[die]` numbers the kind's group.
    std::array<int, MAX_DICE> groupOf_{};
    std::vector<Group> groups_;

    void clear(PuzzleState& state) const;
};

} // namespace pebblix
