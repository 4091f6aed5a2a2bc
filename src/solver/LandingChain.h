// One move played from rest to rest: the roll, the landing checks and every slide they chain.
#pragma once

#include "solver/Board.h"
#include "solver/Direction.h"
#include "solver/StepResult.h"

namespace pebblix {

// Slides advance a fixed distance per frame, so every slide takes the same number of frames.
// The chain therefore runs in waves: all slides started while one wave is handled end
// together in the next, in the order they started, and the goal test sees the board between
// waves. Spins never leave their cell and never change the top face, so they are applied at
// once.
class LandingChain {
public:
    LandingChain(const Board& board, const PuzzleState& state);

    // The end of the level's intro: every die, in file order, runs its own landing check.
    StepResult introEnd();
    // The player asks die `die` to roll one cell.
    StepResult roll(int die, Direction direction);

private:
    enum class Motion : std::uint8_t { Resting, Arriving, Departed };
    struct Slide {
        int die;
        int toX;
        int toZ;
    };
    static constexpr int MAX_OCCUPIED = 4 * MAX_DICE;

    const Board& board_;
    PuzzleState s_;
    std::array<int, MAX_DICE> currentFace_{};
    std::array<Motion, MAX_DICE> motion_{};
    std::array<int, MAX_OCCUPIED> occupied_{};
    int occupiedCount_ = 0;
    std::array<Slide, MAX_DICE> waveSlides_{};
    int waveCount_ = 0;
    std::array<Slide, MAX_DICE> nextSlides_{};
    int nextCount_ = 0;
    bool solved_ = false;

    StepResult finish(StepOutcome outcome);
    StepOutcome runWaves();
    void checkGoals();

    int tileUnder(int die) const;
    bool isOccupied(int tile) const;
    void occupy(int tile);
    void release(int tile);
    void keepOnlyRestingOccupancy();

    bool checkTile(int tile, int face);
    bool tryMove(int die, Direction direction);
    bool checkForStone(int die, Direction direction) const;
    void slideCube(int die, Direction direction, bool insideOwnCheck);
    void leaveTile(int die);
    void spin(int die, bool clockwise);
    bool shootAir(int die);
    void finishMove();
    void checkBelow(int die);
    void checkBelowOnUpdate(int die);
};

} // namespace pebblix
