// What one step of the rules gives back: whether the level took it, and where things rest.
#pragma once

#include "solver/PuzzleState.h"

namespace pebblix {

enum class StepOutcome : std::uint8_t {
    Rested,     // the move was taken and everything came to rest
    Refused,    // the roll request was turned down; no move is counted
    NeverRests, // the landing chain goes on for ever (dice pushed back and forth)
    // Two dice came to rest on one cell: both slid into it in the same frame, since a tile is
    // taken only when a die lands. The game then plays on with the tile's occupancy out of
    // step with its dice, which the rules do not follow; the search never takes such a move.
    Collides,
};

struct StepResult {
    StepOutcome outcome = StepOutcome::Refused;
    // After a refusal this still differs from the input: the die's `initialMove` is cleared.
    PuzzleState state;
    // The goal test passed in some frame of the move (the level then stands solved for good).
    bool solved = false;
};

} // namespace pebblix
