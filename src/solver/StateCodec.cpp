// Two dice per word (23 bits each: x, z, orientation, direction, initialMove), then the flags.
#include "solver/StateCodec.h"

namespace pebblix {

namespace {

std::uint64_t packDie(const DieState& d) {
    return static_cast<std::uint64_t>(d.x - BOARD_MIN) |
           (static_cast<std::uint64_t>(d.z - BOARD_MIN) << 7U) |
           (static_cast<std::uint64_t>(d.orientation) << 14U) |
           (static_cast<std::uint64_t>(d.direction) << 19U) |
           (static_cast<std::uint64_t>(d.initialMove ? 1 : 0) << 22U);
}

DieState unpackDie(std::uint64_t bits) {
    DieState d;
    d.x = static_cast<std::int8_t>(static_cast<int>(bits & 0x7FU) + BOARD_MIN);
    d.z = static_cast<std::int8_t>(static_cast<int>((bits >> 7U) & 0x7FU) + BOARD_MIN);
    d.orientation = static_cast<std::uint8_t>((bits >> 14U) & 0x1FU);
    d.direction = static_cast<std::uint8_t>((bits >> 19U) & 0x7U);
    d.initialMove = ((bits >> 22U) & 1U) != 0;
    return d;
}

} // namespace

StateCodec::StateCodec(const Board& board)
    : diceCount_(board.diceCount()), diceWords_((board.diceCount() + 1) / 2),
      flagWords_(board.flagWords()) {}

void StateCodec::pack(const PuzzleState& state, std::uint64_t* key) const {
    for (int w = 0; w < diceWords_; ++w) {
        const int first = 2 * w;
        std::uint64_t word = packDie(state.dice[static_cast<std::size_t>(first)]);
        if (first + 1 < diceCount_) {
            word |= packDie(state.dice[static_cast<std::size_t>(first + 1)]) << 32U;
        }
        key[w] = word;
    }
    for (int w = 0; w < flagWords_; ++w)
        key[diceWords_ + w] = state.flags[static_cast<std::size_t>(w)];
}

PuzzleState StateCodec::unpack(const std::uint64_t* key) const {
    PuzzleState state;
    for (int die = 0; die < diceCount_; ++die) {
        const std::uint64_t word = key[die / 2];
        state.dice[static_cast<std::size_t>(die)] = unpackDie(die % 2 == 0 ? word : word >> 32U);
    }
    for (int w = 0; w < flagWords_; ++w)
        state.flags[static_cast<std::size_t>(w)] = key[diceWords_ + w];
    return state;
}

} // namespace pebblix
