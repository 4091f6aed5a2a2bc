// The game and the solver's rules agree, after every move, on everything a position holds.
//
// Seeded boards with every tile kind and every die kind, two to four dice, are played at
// random through the game (headless, frame by frame) and through the rules. After the intro
// and after every move the game's resting level, read as the hint reads it, must be exactly
// the rules' position: cells, orientations, every die's direction and first-move flag,
// crumbled tiles and completed goals. PEBBLIX_RULES_AGREE_BOARDS sets how many boards (the
// long run of the benchmarks uses thousands).
#include "../support/GeneratedBoards.h"
#include "LevelSession.h"

#include "input/ButtonControls.h"
#include "level/SolverPosition.h"
#include "leveldata/LevelWriter.h"
#include "solver/Board.h"
#include "solver/Hint.h"
#include "solver/Rules.h"

#include <cstdlib>
#include <random>

namespace {

using pebblix::Direction;

engine::Key keyFor(Direction d) {
    switch (d) {
    case Direction::FORWARD:
        return engine::Key::Up;
    case Direction::BACKWARD:
        return engine::Key::Down;
    case Direction::LEFT:
        return engine::Key::Left;
    default:
        return engine::Key::Right;
    }
}

int boardCount() {
    const char* text = std::getenv("PEBBLIX_RULES_AGREE_BOARDS");
    const int count = text ? std::atoi(text) : 0;
    return count > 0 ? count : 200;
}

// The level read as the in-game hint reads it.
pebblix::RestingState fromGame(leveltest::LevelSession& game) {
    return level::restingState(game.level->object());
}

TEST(RulesAgreeOnGeneratedBoards, EveryFieldAfterEveryMoveOfRandomPlay) {
    constexpr int MOVES = 30;
    int rolled = 0;
    int pushedOrSlid = 0; // moves where some die ended away from where its roll alone put it
    // A tenth as many plain boards after the others: the rules take a shorter way on those.
    const int plainFrom = boardCount() + 1;
    for (int seed = 1; seed < plainFrom + boardCount() / 10; ++seed) {
        testsupport::BoardRecipe recipe;
        recipe.plain = seed >= plainFrom;
        recipe.width = 4 + seed % 2;
        recipe.depth = 4 + (seed / 2) % 2;
        recipe.dice = 2 + seed % 3;
        recipe.goals = 1 + seed % 3;
        recipe.holes = seed % 3;
        pebblix::LevelData level = testsupport::generateBoard(recipe, static_cast<unsigned>(seed));
        if (level.dice.empty()) continue;
        for (auto& die : level.dice) die.speed = 900; // six frames a roll
        auto built = pebblix::Board::build(level);
        ASSERT_TRUE(built.board) << built.error;
        const pebblix::Rules rules(*built.board);
        const std::string file = pebblix::writeLevel(level);
        SCOPED_TRACE("seed " + std::to_string(seed) + "\n" + file);

        // Dice pushed round a loop for ever: the game's intro never ends either.
        pebblix::StepResult rest = rules.start();
        if (rest.outcome == pebblix::StepOutcome::NeverRests ||
            rest.outcome == pebblix::StepOutcome::Collides)
            continue;
        leveltest::LevelSession game(level, "Level050");
        game.begin();
        ASSERT_EQ(fromGame(game).text(), rules.describe(rest.state).text())
            << "seed " << seed << " after the intro\n"
            << file;
        ASSERT_EQ(fromGame(game), rules.describe(rest.state)) << "seed " << seed << "\n" << file;

        auto& controls = *game.level->object().get<input::ButtonControls>();
        std::mt19937 random(static_cast<unsigned>(seed));
        std::string history;
        bool solved = rest.solved;
        for (int move = 0; move < MOVES && !solved; ++move) {
            const int die = std::uniform_int_distribution<int>(
                0, static_cast<int>(level.dice.size()) - 1)(random);
            const Direction direction =
                pebblix::ROLL_DIRECTIONS[std::uniform_int_distribution<size_t>(0, 3)(random)];
            const pebblix::StepResult next = rules.roll(rest.state, die, direction);
            // Two dice sliding into one cell: the game's tiles lose track of them from there.
            if (next.outcome == pebblix::StepOutcome::NeverRests ||
                next.outcome == pebblix::StepOutcome::Collides)
                break;
            history += " " + std::to_string(die) + "fblr"[static_cast<int>(direction) - 1];

            controls.clickDice(game.dieObject(static_cast<size_t>(die)));
            game.key(keyFor(direction));
            ASSERT_FALSE(HasFatalFailure()) << "moves" << history;
            game.session.step(); // the level's goal test runs in the frame after the landing
            if (next.outcome == pebblix::StepOutcome::Rested) {
                ++rolled;
                const auto& before = rest.state.dice[static_cast<size_t>(die)];
                const auto& after = next.state.dice[static_cast<size_t>(die)];
                const int travelled = std::abs(after.x - before.x) + std::abs(after.z - before.z);
                pushedOrSlid += travelled != 1 ? 1 : 0;
            }
            rest = next;
            solved = solved || next.solved;
            const pebblix::RestingState seen = fromGame(game);
            ASSERT_EQ(game.level->didComplete, solved) << "seed " << seed << ", moves" << history;
            if (solved) {
                // The dice tumble once the level is solved: only their cells still hold.
                const pebblix::RestingState expectedRest = rules.describe(rest.state);
                for (size_t i = 0; i < seen.dice.size(); ++i) {
                    const auto& expected = expectedRest.dice[i];
                    EXPECT_EQ(seen.dice[i].x, expected.x) << "seed " << seed << history;
                    EXPECT_EQ(seen.dice[i].z, expected.z) << "seed " << seed << history;
                }
                break;
            }
            ASSERT_EQ(seen.text(), rules.describe(rest.state).text())
                << "seed " << seed << ", moves" << history << "\n"
                << file;
            ASSERT_EQ(seen.dice, rules.describe(rest.state).dice)
                << "seed " << seed << ", moves" << history << " (direction or first-move flag)\n"
                << file;
            // The hint's way in gives back the rules' own state.
            std::string error;
            const auto state = pebblix::stateFromRest(*built.board, seen, &error);
            ASSERT_TRUE(state) << "seed " << seed << ": " << error << "\n" << file;
            ASSERT_EQ(rules.describe(*state), rules.describe(rest.state)) << "seed " << seed;
        }
    }
    std::printf("%d boards, %d moves taken, %d pushed or slid\n", boardCount(), rolled,
                pushedOrSlid);
    // The boards must have made the dice do more than single rolls for the comparison to count.
    EXPECT_GE(rolled, boardCount() * 5);
    EXPECT_GE(pushedOrSlid, boardCount() / 2);
}

} // namespace
