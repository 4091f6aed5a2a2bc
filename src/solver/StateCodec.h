// Packs a PuzzleState into the few 64-bit words a level needs, and back.
#pragma once

#include "solver/Board.h"

#include <cstdint>

namespace pebblix {

class StateCodec {
public:
    explicit StateCodec(const Board& board);
    int keyWords() const { return diceWords_ + flagWords_; }
    void pack(const PuzzleState& state, std::uint64_t* key) const;
    PuzzleState unpack(const std::uint64_t* key) const;

private:
    int diceCount_;
    int diceWords_;
    int flagWords_;
};

} // namespace pebblix
