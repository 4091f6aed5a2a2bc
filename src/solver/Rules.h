// The game's rules as a pure function from resting state to resting state.
#pragma once

#include "solver/Board.h"
#include "solver/Direction.h"
#include "solver/StepResult.h"

#include <string>
#include <vector>

namespace pebblix {

// A resting state in the terms a player (or the game's own behaviours) can observe.
struct RestingState {
    struct Die {
        int x = 0;
        int z = 0;
        int topFace = 0;
        DieOrientation orientation;
        Direction currentDirection = Direction::NONE;
        bool initialMove = false;
        friend bool operator==(const Die&, const Die&) = default;
    };
    struct Tile {
        int x = 0;
        int z = 0;
        TYPE type = TYPE::NORMAL;
        bool crumbled = false;
        bool completed = false; // the goal tile's `didComplete`; false for other tiles
        friend bool operator==(const Tile&, const Tile&) = default;
    };
    std::vector<Die> dice;   // in file order
    std::vector<Tile> tiles; // in file order
    bool solved = false;     // every goal tile is completed
    friend bool operator==(const RestingState&, const RestingState&) = default;

    // One line per die and per crumbled or completed tile, for comparisons and logs.
    std::string text() const;
};

class Rules {
public:
    explicit Rules(const Board& board) : board_(board) {}

    // The state in which play begins: the dice as placed, after the intro's landing checks.
    StepResult start() const;
    // Die `die` (file order) is asked to roll; only a level at rest takes input.
    StepResult roll(const PuzzleState& state, int die, Direction direction) const;
    RestingState describe(const PuzzleState& state) const;
    const Board& board() const { return board_; }

private:
    const Board& board_;
};

} // namespace pebblix
