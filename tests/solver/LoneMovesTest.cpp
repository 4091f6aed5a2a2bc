// A move taken from the table of lone moves is exactly the move the full rules play.
//
// Seeded boards with every tile kind and every die kind are searched breadth-first from their
// start; in every state reached, every roll of every die is played twice: by a chain that keeps
// and uses a table of lone moves across the whole board, and by a fresh chain that plays every
// rule. Outcome, every field of every die, every flag and the goal test must agree.
#include "../support/GeneratedBoards.h"

#include "solver/Board.h"
#include "solver/LandingChain.h"
#include "solver/LoneMoveTable.h"
#include "solver/Rules.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <unordered_set>

namespace pebblix {
namespace {

std::string bytesOf(const PuzzleState& state) {
    return {reinterpret_cast<const char*>(&state), sizeof(PuzzleState)};
}

std::string describe(const Rules& rules, const PuzzleState& state) {
    std::string text = rules.describe(state).text();
    for (const DieState& d : state.dice)
        text += "direction " + std::to_string(d.direction) + " initialMove " +
                std::to_string(d.initialMove) + "\n";
    return text;
}

TEST(LoneMoves, EveryMoveOfEveryStateReachedPlaysAsTheFullRules) {
    struct Mix {
        const char* name;
        testsupport::BoardRecipe recipe;
        int boards;
    };
    const Mix mixes[] = {
        {"4x4, 2 dice", {4, 4, 2, 2, false, 2}, 60},
        {"5x4, 3 dice", {5, 4, 3, 3, false, 1}, 40},
        {"5x5, 4 dice", {5, 5, 4, 2, false, 2}, 20},
        {"plain 4x4, 3 dice", {4, 4, 3, 2, true, 2}, 20},
    };
    constexpr std::size_t STATES = 1500; // per board, breadth-first from the start
    std::size_t moves = 0;
    std::size_t taken = 0;
    for (const Mix& mix : mixes) {
        for (int seed = 1; seed <= mix.boards; ++seed) {
            const LevelData level =
                testsupport::generateBoard(mix.recipe, static_cast<unsigned>(seed));
            if (level.dice.empty()) continue;
            const BoardBuildResult built = Board::build(level);
            ASSERT_TRUE(built.board) << built.error;
            const Board& board = *built.board;
            const Rules rules(board);
            const StepResult start = rules.start();
            if (start.outcome != StepOutcome::Rested) continue;
            SCOPED_TRACE(std::string(mix.name) + ", seed " + std::to_string(seed));

            LoneMoveTable table(board, start.state);
            LandingChain remembering(board);
            remembering.rememberLoneMoves(table);
            LandingChain full(board);
            std::deque<PuzzleState> queue = {start.state};
            std::unordered_set<std::string> seen = {bytesOf(start.state)};
            for (std::size_t expanded = 0; !queue.empty() && expanded < STATES; ++expanded) {
                const PuzzleState state = queue.front();
                queue.pop_front();
                remembering.setOrigin(state);
                for (int die = 0; die < board.diceCount(); ++die) {
                    for (const Direction direction : ROLL_DIRECTIONS) {
                        const StepOutcome outcome = remembering.playFromOrigin(die, direction);
                        const StepResult expected = full.roll(state, die, direction);
                        ++moves;
                        ASSERT_EQ(outcome, expected.outcome)
                            << describe(rules, state) << "die " << die << " direction "
                            << static_cast<int>(direction);
                        if (outcome == StepOutcome::NeverRests || outcome == StepOutcome::Collides)
                            continue;
                        ASSERT_EQ(describe(rules, remembering.state()),
                                  describe(rules, expected.state))
                            << describe(rules, state) << "die " << die << " direction "
                            << static_cast<int>(direction);
                        if (outcome == StepOutcome::Rested) {
                            ASSERT_EQ(remembering.solved(), expected.solved);
                        }
                        if (seen.insert(bytesOf(expected.state)).second)
                            queue.push_back(expected.state);
                    }
                }
            }
            taken += remembering.loneMovesTaken();
        }
    }
    // Most moves came from the table: the comparison tested it, not only the rules.
    EXPECT_GT(taken, moves / 2) << taken << " of " << moves;
}

} // namespace
} // namespace pebblix
