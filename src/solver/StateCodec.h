// Packs a PuzzleState into as few 64-bit words as the board allows, and back.
#pragma once

#include "solver/Board.h"
#include "solver/StateCanonicalizer.h"

#include <array>
#include <cstdint>
#include <vector>

namespace pebblix {

// Each die takes the bits of its cell (numbered within the smallest rectangle holding every
// tile and every die), its orientation, and its direction and `initialMove` only where the
// board's rules can read them again; the flags follow. Fields the canonical form clears are
// not stored, so a key is usually a single word.
class StateCodec {
public:
    // `from` is where the search starts: a die may rest off the tiles only where it began.
    StateCodec(const Board& board, const StateCanonicalizer& canonicalizer,
               const PuzzleState& from);
    int keyWords() const { return keyWords_; }
    int keyBits() const { return keyBits_; }
    // The key with the dice in file order.
    void pack(const PuzzleState& state, std::uint64_t* key) const;
    PuzzleState unpack(const std::uint64_t* key) const;
    // The canonical key of `state`, which differs from the state whose key is `originKey` only
    // in the flags and the dice of `changed` (a bit per die in file order): on boards whose
    // dice never swap, only those dice are packed again.
    void packChanged(const PuzzleState& state, unsigned changed, const std::uint64_t* originKey,
                     std::uint64_t* key) const {
        if (!wide_ || !groups_.empty()) {
            if (allDiceSwap_ && keyWords_ == 1 && (changed & (changed - 1)) == 0) {
                packOneMoved(state, __builtin_ctz(changed), originKey[0], key);
            } else {
                packSorted(state, key);
            }
            return;
        }
        if (keyWords_ == 1) { // in one register
            std::uint64_t word = (originKey[0] & ~static_cast<std::uint64_t>(flagsInKey_)) |
                                 ((state.flags[0] & flagMask_) << flagShift_);
            for (; changed != 0; changed &= changed - 1) {
                const auto i = static_cast<std::size_t>(__builtin_ctz(changed));
                word = (word & ~static_cast<std::uint64_t>(slotInKey_[i])) |
                       dieField(state.dice[i], i) << slotShift_[i];
            }
            key[0] = word;
            return;
        }
        std::array<std::uint64_t, 2> words = {originKey[0], originKey[1]};
        flagsPlace_.put(words, state.flags[0] & flagMask_);
        for (; changed != 0; changed &= changed - 1) {
            const auto i = static_cast<std::size_t>(__builtin_ctz(changed));
            slotPlace_[i].put(words, dieField(state.dice[i], i));
        }
        key[0] = words[0];
        key[1] = words[1];
    }
private:
    __extension__ using Wide = unsigned __int128; // a key of up to two words in one value
    struct Cell {
        std::int8_t x;
        std::int8_t z;
    };
    int diceCount_;
    int flagBits_;
    int minX_ = 0;
    int minZ_ = 0;
    int width_ = 1;
    int cellBits_ = 0;
    std::vector<Cell> cells_; // by cell number
    std::array<bool, MAX_DICE> direction_{};
    std::array<bool, MAX_DICE> initialMove_{};
    std::array<int, MAX_DICE> dieBits_{};
    // Where each slot's fields sit in its run of bits, and masks that drop the fields the slot
    // does not keep, so that a field is put together without a branch.
    int cellBase_ = 0; // subtracted from z * width + x
    std::array<std::uint8_t, MAX_DICE> directionMask_{};
    std::array<std::uint8_t, MAX_DICE> directionShift_{};
    std::array<std::uint8_t, MAX_DICE> initialMoveMask_{};
    std::array<std::uint8_t, MAX_DICE> orientationShift_{};
    std::array<std::uint8_t, MAX_DICE> cellShift_{};
    // A key of at most two words whose flags fit one word is put together in a `Wide`: each
    // slot's first bit, and the flags' mask and first bit.
    bool wide_ = false;
    std::array<std::uint8_t, MAX_DICE> slotShift_{};
    std::uint64_t flagMask_ = 0;
    int flagShift_ = 0;
    std::array<Wide, MAX_DICE> slotInKey_{}; // each slot's bits where they sit in the key
    std::array<std::uint64_t, MAX_DICE> dieMask_{}; // each slot's bits from its first
    Wide flagsInKey_ = 0;
    std::vector<StateCanonicalizer::Group> groups_;
    bool allDiceSwap_ = false; // one group holds every die

    // A die's fields in one run of bits: what the board keeps of `initialMove` and direction,
    // orientation, and cell at the top, so that fields compare as the canonical order does.
    std::uint64_t dieField(const DieState& d, std::size_t slot) const {
        const auto cell = static_cast<std::uint64_t>(d.z * width_ + d.x - cellBase_);
        const unsigned direction = d.direction & directionMask_[slot];
        const unsigned initialMove = static_cast<unsigned>(d.initialMove) & initialMoveMask_[slot];
        return (cell << cellShift_[slot]) |
               (static_cast<std::uint64_t>(d.orientation) << orientationShift_[slot]) |
               (static_cast<std::uint64_t>(direction) << directionShift_[slot]) | initialMove;
    }
    // Every die's field, in file order.
    std::array<std::uint64_t, MAX_DICE> fieldsOf(const PuzzleState& state) const;
    void unpackDie(std::uint64_t field, std::size_t slot, DieState& d) const;
    // The key from each slot's field, in slot order.
    void assemble(const std::array<std::uint64_t, MAX_DICE>& fields, const PuzzleState& state,
                  std::uint64_t* key) const;
    void packSorted(const PuzzleState& state, std::uint64_t* key) const;
    void packOneMoved(const PuzzleState& state, int moved, std::uint64_t originKey,
                      std::uint64_t* key) const;
    // Where a field sits in a two-word key: its word, its first bit there, its bits in that
    // word and, when it runs on into the second word, its bits there.
    struct Place {
        unsigned word = 0;
        unsigned bit = 0;
        std::uint64_t inWord = 0;
        std::uint64_t inNext = 0;
        void put(std::array<std::uint64_t, 2>& words, std::uint64_t value) const {
            words[word] = (words[word] & ~inWord) | (value << bit);
            if (inNext != 0) words[1] = (words[1] & ~inNext) | (value >> (64U - bit));
        }
    };
    static Place placeOf(int at, std::uint64_t mask) {
        Place place;
        place.word = static_cast<unsigned>(at) >> 6U;
        place.bit = static_cast<unsigned>(at) & 63U;
        place.inWord = mask << place.bit;
        place.inNext = place.bit == 0 ? 0 : mask >> (64U - place.bit);
        return place;
    }
    std::array<Place, MAX_DICE> slotPlace_{};
    Place flagsPlace_;
    int keyBits_ = 0;
    int keyWords_ = 1;
};

} // namespace pebblix
