// The compact resting state the rules step between: every die and the tiles' lasting flags.
#pragma once

#include <array>
#include <cstdint>

namespace pebblix {

inline constexpr int MAX_DICE = 8;
inline constexpr int MAX_FLAG_WORDS = 16;

struct DieState {
    std::int8_t x = 0;
    std::int8_t z = 0;
    std::uint8_t orientation = 0; // index into OrientationTable
    std::uint8_t direction = 0;   // `CurrentDirection`, a Direction value
    // `initialMove` outlives the move that set it: a die pushed later by wind or air still
    // carries it into its landing check.
    bool initialMove = false;
    friend bool operator==(const DieState&, const DieState&) = default;
};

// Flag bits, numbered by the Board: one "crumbled" bit per tile that can crumble and one
// `didComplete` bit per goal tile. Occupancy is not kept: at rest it is exactly the cells
// that hold dice.
struct PuzzleState {
    std::array<DieState, MAX_DICE> dice{};
    std::array<std::uint64_t, MAX_FLAG_WORDS> flags{};

    bool flag(int bit) const { return ((flags[word(bit)] >> shift(bit)) & 1U) != 0; }
    void setFlag(int bit, bool on) {
        const std::uint64_t mask = std::uint64_t{1} << shift(bit);
        flags[word(bit)] = on ? (flags[word(bit)] | mask) : (flags[word(bit)] & ~mask);
    }
    friend bool operator==(const PuzzleState&, const PuzzleState&) = default;

private:
    // Bits are never negative: unsigned, the word and the shift are a shift and a mask.
    static std::size_t word(int bit) { return static_cast<unsigned>(bit) >> 6U; }
    static unsigned shift(int bit) { return static_cast<unsigned>(bit) & 63U; }
};

} // namespace pebblix
