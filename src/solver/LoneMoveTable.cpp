// The rectangle every die stays in, and a slot for every move of every die in it.
#include "solver/LoneMoveTable.h"

#include <bit>

namespace pebblix {

// Gathers the flag bits of each cell in the board's rectangle, then keeps one slot per die, cell,
// orientation and direction. A filled slot holds the die's resting pose and the number of an
// effect, which moves that do the same to the board share through a hash lookup. The constructor
// decides whether the board fits; open() must then run before remember(), which probes the slots
// made there.
LoneMoveTable::LoneMoveTable(const Board& board, const PuzzleState& from) {
    const Board::Span span = board.span(from);
    minX_ = span.minX;
    minZ_ = span.minZ;
    width_ = span.width;
    depth_ = span.depth;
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
    diceCount_ = board.diceCount();
}

void LoneMoveTable::open() {
    if (!moves_.empty() || !usable_) return;
    // Two dice on 30 cells take 2 * 30 * 24 * 4 = 5760 slots, in the order at() computes.
    moves_.resize(static_cast<std::size_t>(diceCount_ * cellCount_) * ORIENTATIONS * 4);
    // The size stays a power of two, because remember() wraps by masking with size - 1.
    effectSlots_.assign(64, 0);
}

std::uint64_t LoneMoveTable::hashOf(const Effect& effect) {
    std::uint64_t h = 0x9E3779B97F4A7C15ULL;
    for (const std::uint64_t word :
         {static_cast<std::uint64_t>(effect.cells), static_cast<std::uint64_t>(effect.cells >> 64U),
          effect.touched, effect.before, effect.after,
          static_cast<std::uint64_t>(effect.meetsTouchedGoals)}) {
        h = (h ^ word) * 0xFF51AFD7ED558CCDULL;
        // Slots come from the low bits, and a multiply carries only upwards, so the high half is
        // folded down.
        h ^= h >> 32U;
    }
    return h;
}

void LoneMoveTable::remember(Move& move, const Effect& effect, const DieState& die,
                             StepOutcome outcome) {
    std::size_t mask = effectSlots_.size() - 1;
    std::size_t slot = hashOf(effect) & mask;
    // The probe ends because at least half the slots stay empty.
    for (; effectSlots_[slot] != 0; slot = (slot + 1) & mask) {
        if (effects_[effectSlots_[slot] - 1] == effect) break;
    }
    if (effectSlots_[slot] == 0) {
        effects_.push_back(effect);
        effectSlots_[slot] = static_cast<std::uint32_t>(effects_.size());
        if (effects_.size() * 2 > effectSlots_.size()) {
            // Half full: twice the slots, every effect placed again.
            effectSlots_.assign(effectSlots_.size() * 2, 0);
            mask = effectSlots_.size() - 1;
            for (std::size_t i = 0; i < effects_.size(); ++i) {
                std::size_t at = hashOf(effects_[i]) & mask;
                while (effectSlots_[at] != 0) at = (at + 1) & mask;
                effectSlots_[at] = static_cast<std::uint32_t>(i + 1);
            }
        }
        // Growing the table leaves `slot` stale, so the number comes from the count: the new
        // effect is the last.
        move.effect = static_cast<std::uint32_t>(effects_.size());
    } else {
        move.effect = effectSlots_[slot];
    }
    move.x = die.x;
    move.z = die.z;
    move.orientation = die.orientation;
    // Outcome 2 with `initialMove` set and direction 3 packs to 32 + 8 + 3 = 43.
    move.rest = static_cast<std::uint8_t>((static_cast<unsigned>(outcome) << 4U) |
                                          (die.initialMove ? 8U : 0U) | (die.direction & 7U));
}

std::uint64_t LoneMoveTable::flagsOf(CellMask cells) const {
    std::uint64_t flags = 0;
    for (int word = 0; word < 2; ++word) {
        auto bits = static_cast<std::uint64_t>(cells >> (64U * static_cast<unsigned>(word)));
        // Each pass clears the lowest set bit; bit 3 of the second word is cell 67.
        for (; bits != 0; bits &= bits - 1)
            flags |= cellFlags_[static_cast<std::size_t>(64 * word + std::countr_zero(bits))];
    }
    return flags;
}

} // namespace pebblix
