// One move played from rest to rest: the roll, the landing checks and every slide they chain.
#pragma once

#include "solver/Board.h"
#include "solver/Direction.h"
#include "solver/LoneMoveTable.h"
#include "solver/OrientationTable.h"
#include "solver/StepResult.h"

#include <vector>

namespace pebblix {

// Slides advance a fixed distance per frame, so every slide takes the same number of frames.
// The chain therefore runs in waves: all slides started while one wave is handled end
// together in the next, die by die in the level's order (the frame resumes each die's routines
// in turn), and the goal test sees the board between waves. Spins never leave their cell and never
// change the top face, so they are applied at once.
//
// One chain object serves any number of moves on its board: the search plays millions, so a
// move starts by bumping a generation number instead of clearing the occupancy of every tile.
class LandingChain {
public:
    explicit LandingChain(const Board& board);

    // The end of the level's intro: every die, in file order, runs its own landing check.
    StepResult introEnd(const PuzzleState& state);
    // The player asks die `die` to roll one cell.
    StepResult roll(const PuzzleState& state, int die, Direction direction);
    // The same move without copying its result out: the search packs `state()` straight away.
    StepOutcome play(const PuzzleState& state, int die, Direction direction);
    // The search plays every move out of one state: what they all start from is worked out once
    // by `setOrigin`, and `playFromOrigin` plays one of them.
    void setOrigin(const PuzzleState& state);
    StepOutcome playFromOrigin(int die, Direction direction) {
        if (plain_ && lone_ == nullptr) return playPlain(origin_, die, direction);
        const auto i = static_cast<std::size_t>(die);
        if ((stirring_ & ~(1U << i)) == 0) { // only ever clear with a table
            const LoneMoveTable::Move& move =
                loneMoves_[i][static_cast<std::size_t>(direction) - 1];
            if (move.effect != 0) {
                const LoneMoveTable::Effect& effect = lone_->effect(move);
                if ((effect.cells & loneOthers_[i]) == 0 &&
                    (origin_.flags[0] & effect.touched) == effect.before)
                    return playAlone(move, effect, die);
            }
        }
        return playWatched(die, direction);
    }
    // From here on `playFromOrigin` takes a move its die makes alone from `table` when it can,
    // and notes there each such move it plays in full. The table outlives the chain's use of it.
    void rememberLoneMoves(LoneMoveTable& table);
    // How many moves so far were taken from the table.
    std::size_t loneMovesTaken() const { return loneMovesTaken_; }
    const PuzzleState& state() const { return s_; }
    // After `playFromOrigin`: the dice whose fields may differ from the origin's (a bit per die
    // in file order); the others are as they were.
    unsigned changedDice() const { return activeDice_; }
    // Whether a roll of `die` from `state` at rest is refused: the cell ahead has no tile a die
    // may enter, or a die stands on it.
    bool refuses(const PuzzleState& state, int die, Direction direction) const {
        const DieState& d = state.dice[static_cast<std::size_t>(die)];
        const int ahead = Board::cellOf(d.x, d.z) + Board::cellStep(direction);
        if (board_.enterableTileAtCell(ahead, state) < 0) return true;
        for (int other = 0; other < diceCount_; ++other) {
            const DieState& o = state.dice[static_cast<std::size_t>(other)];
            if (Board::cellOf(o.x, o.z) == ahead) return true;
        }
        return false;
    }
    // The goal test passed in some frame of the last move that was taken.
    bool solved() const { return solved_; }

private:
    enum class Motion : std::uint8_t { Resting, Arriving, Departed };
    struct Slide {
        int die;
        int toX;
        int toZ;
    };

    const Board& board_;
    const OrientationTable& orientations_;
    // The board's facts the inner loop reads, held here so that no lookup goes through it.
    const Board::Cell* cells_;
    int diceCount_;
    int flagWords_;
    int waveLimit_;
    std::array<std::uint64_t, MAX_FLAG_WORDS> goalMask_;
    std::array<DiceType, MAX_DICE> kinds_{};
    // Only plain tiles, goals and blanks, and dice that roll and do nothing else (Normal and
    // Stone): a move is one roll and its goal checks, with no chain to follow.
    bool plain_ = false;
    PuzzleState s_;
    PuzzleState origin_;
    std::array<int, MAX_DICE> originFaces_{};
    std::array<int, MAX_DICE> originTiles_{};
    int originTileCount_ = 0;
    // Dice resting at the start of the move where their own checks can do nothing but confirm
    // their goal: not on wind, no Ice die still travelling, the goal already holding what the
    // die shows. Until something moves them they are left out of every die's check.
    unsigned quietDice_ = 0;
    std::array<int, MAX_DICE> quietTiles_{}; // by die: the tile it rests on, or -1
    // The dice whose checks run this move: the rest of the quiet ones stay put.
    unsigned activeDice_ = 0;
    unsigned allDice_ = 0;
    std::array<int, MAX_DICE> currentFace_{};
    std::array<Motion, MAX_DICE> motion_{};
    // A tile is occupied while its stamp equals the present generation.
    std::vector<std::uint32_t> occupiedStamp_;
    std::uint32_t generation_ = 0;
    std::array<Slide, MAX_DICE> waveSlides_{};
    int waveCount_ = 0;
    std::array<Slide, MAX_DICE> nextSlides_{};
    int nextCount_ = 0;
    bool solved_ = false;

    // Lone moves: the table, each padded cell's number in it, and where the dice stand at the
    // origin. While a move is watched, the cells where another die would be seen are noted, and
    // the flags at every goal test.
    LoneMoveTable* lone_ = nullptr;
    std::vector<std::int16_t> loneNumbers_;
    std::array<int, MAX_DICE> originNumbers_{};
    // By die: its four moves in the table, and the cells the other dice stand on.
    std::array<LoneMoveTable::Move*, MAX_DICE> loneMoves_{};
    std::array<LoneMoveTable::CellMask, MAX_DICE> loneOthers_{};
    // The dice not quiet at the origin; every die, so that no move is taken from the table,
    // where there is none or the origin is outside it.
    unsigned stirring_ = ~0U;
    bool watching_ = false;
    LoneMoveTable::CellMask watched_ = 0;
    std::vector<std::uint64_t> goalTests_;
    std::size_t loneMovesTaken_ = 0;

    void copyIn(const PuzzleState& state);
    void begin(const PuzzleState& state);
    StepOutcome playPlain(const PuzzleState& state, int die, Direction direction);
    StepOutcome playWatched(int die, Direction direction);
    StepOutcome playFull(int die, Direction direction);
    StepOutcome playRules(int die, Direction direction) {
        return plain_ ? playPlain(origin_, die, direction) : playFull(die, direction);
    }
    StepOutcome playAlone(const LoneMoveTable::Move& move, const LoneMoveTable::Effect& effect,
                          int die) {
        // Only the die and the flags of its cells change; a board with a table has one word of
        // flags.
        s_.dice = origin_.dice;
        s_.flags[0] = origin_.flags[0];
        activeDice_ = 1U << static_cast<unsigned>(die);
        DieState& d = s_.dice[static_cast<std::size_t>(die)];
        solved_ = false;
        ++loneMovesTaken_;
        const StepOutcome outcome = move.outcome();
        if (outcome == StepOutcome::Refused) {
            d.initialMove = false;
            return StepOutcome::Refused;
        }
        d = move.die();
        const std::uint64_t flags = origin_.flags[0];
        s_.flags[0] = (flags & ~effect.touched) | effect.after;
        const std::uint64_t otherGoals = goalMask_[0] & ~effect.touched;
        solved_ = effect.meetsTouchedGoals && (flags & otherGoals) == otherGoals;
        return outcome;
    }
    void remember(LoneMoveTable::Move& move, int die, StepOutcome outcome);
    void watchCell(int cell) {
        if (!watching_) return;
        const int number = loneNumbers_[static_cast<std::size_t>(cell)];
        if (number >= 0) watched_ |= LoneMoveTable::bit(number);
    }
    void watchAt(int x, int z) {
        if (!watching_) return;
        const int number = lone_->numberOf(x, z);
        if (number >= 0) watched_ |= LoneMoveTable::bit(number);
    }
    void clearOccupancy();
    StepResult finish(StepOutcome outcome);
    StepOutcome settled(StepOutcome outcome);
    StepOutcome runWaves();
    bool slidesAlone();
    bool rollSlidesAlone(int die);
    bool rollLandsQuietly(int die);
    void checkGoals();

    // The cell under a die when it holds an intact tile, else null.
    const Board::Cell* cellUnder(int die) const {
        const DieState& d = s_.dice[static_cast<std::size_t>(die)];
        const Board::Cell& at = cells_[Board::cellOf(d.x, d.z)];
        return at.tile < 0 || (at.crumbleBit >= 0 && s_.flag(at.crumbleBit)) ? nullptr : &at;
    }
    bool isOccupied(int tile) const {
        return occupiedStamp_[static_cast<std::size_t>(tile)] == generation_;
    }
    void occupy(int tile) { occupiedStamp_[static_cast<std::size_t>(tile)] = generation_; }
    void release(int tile) { occupiedStamp_[static_cast<std::size_t>(tile)] = 0; }
    void keepOnlyRestingOccupancy();

    bool checkTile(const Board::Cell& cell, int face);
    bool tryMove(int die, Direction direction);
    bool checkForStone(int die, Direction direction);
    void slideCube(int die, Direction direction, bool insideOwnCheck);
    void leaveTile(int die);
    void spin(int die, bool clockwise);
    bool shootAir(int die);
    void finishMove();
    bool isQuiet(int die, const Board::Cell* under, int face) const;
    void checkBelow(int die);
    void checkBelowOnUpdate(int die);
};

} // namespace pebblix
