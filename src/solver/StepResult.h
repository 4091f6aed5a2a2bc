// What one step of the rules gives back: whether the level took it, and where things rest.
#pragma once

#include "solver/PuzzleState.h"

namespace pebblix {

enum class StepOutcome : std::uint8_t {
    Rested,     // the move was taken and everything came to rest
    Refused,    // the roll request was turned down; no move is counted
    NeverRests, // the landing chain goes on for ever (dice pushed back and forth)
};

struct StepResult {
    StepOutcome outcome = StepOutcome::Refused;
    // After a refusal this still differs from the input: the die's `initialMove` is cleared.
    PuzzleState state;
    // The goal test passed in some frame of the move (the level then stands solved for good).
    bool solved = false;
};

} // namespace pebblix
