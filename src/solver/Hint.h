// Hints from any resting position: the game's position in, the best next moves out.
//
// The game reads its resting level into a `RestingState` (see Rules.h), turns it into the
// solver's state with `stateFromRest`, and runs `solveFrom` on a worker thread:
//
//     Board board = *Board::build(levelData).board;      // once per level
//     std::string error;
//     std::optional<PuzzleState> from = stateFromRest(board, rest, &error);
//     std::atomic<bool> cancel{false};
//     std::atomic<std::size_t> progress{0};
//     SolveLimits limits;
//     limits.maxStates = 5'000'000;                       // a hint should come in seconds
//     limits.maxSeconds = 10;
//     SolveResult hint = solveFrom(board, *from, limits, {&cancel, &progress});
//     // hint.steps.front() is the best next move: die (file order) and direction. Refused
//     // steps, if any, are requests that only clear that die's `initialMove`.
//
// `solveFrom` only reads the board and its arguments, so any number may run at once on
// different threads, each with its own `PuzzleState`. The board must outlive the search.
#pragma once

#include "solver/Rules.h"
#include "solver/Solver.h"

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>

namespace pebblix {

// What another thread may do to a search while it runs. Both are optional.
struct SearchControl {
    // Set to true to stop the search; it then returns within a few milliseconds with
    // `stoppedBy` `SearchStop::Cancelled` and no answer.
    const std::atomic<bool>* cancel = nullptr;
    // Kept up to date (every few thousand states) with the number of states stored so far.
    std::atomic<std::size_t>* progress = nullptr;
};

// The solver's state for a resting position, described as the game sees it:
// - `rest.dice`, in file order (the level's list of dice): every die's cell, its orientation
//   (`topFace` is not read), and its `CurrentDirection` and `initialMove` as the die keeps them
//   (a direction of zero is `Direction::NONE`).
// - `rest.tiles`: any tiles, matched by cell; only `crumbled` and `completed` (the goal tile's
//   `didComplete`) are read, and tiles not listed are intact and not completed.
// - `rest.solved` is not read: the goal tiles' flags decide.
// Empty, with `*error` saying why, when the position does not fit the board: another number
// of dice, a die off the board, an orientation that is not one of the 24,
// a listed cell without a tile, a crumbled tile that can never crumble, a completed tile that
// is not a goal. Two dice on one cell are taken as they are: the end of the intro can push a
// die into the cell of one that has not landed yet, and the game plays on from there.
std::optional<PuzzleState> stateFromRest(const Board& board, const RestingState& rest,
                                         std::string* error = nullptr);

// The fewest moves from a resting position: `moves` 0 when it is already solved. Answers
// number dice in file order; `moveList` assumes die 0 is selected (use `playTokens` with the
// selected die for keys to press).
SolveResult solveFrom(const Board& board, const PuzzleState& from, const SolveLimits& limits = {},
                      const SearchControl& control = {});

} // namespace pebblix
