// Fewest-moves search over the rules, answering in the tokens of `pebblix-level play`.
#pragma once

#include "leveldata/LevelData.h"
#include "solver/Board.h"
#include "solver/Direction.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace pebblix {

struct SolveLimits {
    // Stored states before the search gives up. Each costs memory for as long as the search
    // runs; the default keeps a search within about 1.5 GB, which fits a 4 GB machine.
    std::size_t maxStates = 20'000'000;
    double maxSeconds = 300; // wall-clock time before the search gives up
    int maxMoves = 250;      // moves deep before a line is given up
    // A refused roll request still clears the die's `initialMove`, which changes how a later
    // push lands; it costs no move, so the search may use it.
    bool useRefusedRolls = true;
    // Store states without the fields no later rule reads, and dice that can swap in order.
    // Off, the search keeps everything: the reference the canonical search is tested against.
    bool canonicalStates = true;
};

struct SolverMove {
    int die = 0; // file order
    Direction direction = Direction::FORWARD;
    bool refused = false; // asked for, turned down, not counted
    friend bool operator==(const SolverMove&, const SolverMove&) = default;
};

// Why a search ended without searching everything.
enum class SearchStop : std::uint8_t {
    None,       // it found the optimum, or searched the whole space
    MaxStates,  // `SolveLimits::maxStates`
    MaxSeconds, // `SolveLimits::maxSeconds`
    MaxMoves,   // some line reached `SolveLimits::maxMoves` unsolved
    Cancelled,  // the caller's cancel flag
};

struct SolveResult {
    std::optional<int> moves;          // fewest counted moves; empty when none was found
    std::vector<SolverMove> steps;     // the moves, refused requests included
    std::vector<std::string> moveList; // the same as play tokens: f b l r, and tab
    std::size_t statesExplored = 0;    // states expanded
    std::size_t statesStored = 0;      // distinct states seen
    std::size_t bytesHeld = 0;         // memory of the search's tables when it ended
    // The answer is proven: `moves` is the optimum, or no solution exists at all. False when
    // a limit or the caller stopped the search first.
    bool proven = false;
    SearchStop stoppedBy = SearchStop::None;
    bool hitLimit = false; // stopped by the limits, so "none" is not a proof
    std::string error;     // the level could not be searched at all
};

SolveResult solve(const LevelData& level, const SolveLimits& limits = {});
SolveResult solve(const Board& board, const SolveLimits& limits = {});

// The first die is selected at start and Tab selects the next one in file order, wrapping;
// `selected` is the die selected before the first step.
std::vector<std::string> playTokens(const std::vector<SolverMove>& steps, int diceCount,
                                    int selected = 0);

// A sentence naming what stopped a search, for messages: "the state limit (--max-states
// 1000)".
std::string describeStop(SearchStop stop, const SolveLimits& limits);

} // namespace pebblix
