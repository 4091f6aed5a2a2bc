// Fewest moves on small boards whose answer is plain to see.
#include "solver/Solver.h"
#include "leveldata/LevelParser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace pebblix {
namespace {

// Runs the solver on boards written as level text and checks its answers. The text goes through
// the parser into LevelData, solve searches that, and the tests read the SolveResult. Its moves,
// proven, hitLimit and stoppedBy tell three endings apart: an answer, a proof that none exists,
// and a search cut short.
LevelData levelFrom(const std::string& body) {
    const LevelParseResult parsed = parseLevel("pebblix-level 1\n" + body, "solver.level");
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    // A fatal assertion cannot be used in a function that returns a value, so after a failed parse
    // the caller carries on with an empty level.
    return parsed.level.value_or(LevelData{});
}

using Tokens = std::vector<std::string>;

TEST(Solver, FindsTheFewestMovesAndSaysThemInPlayTokens) {
    struct Case {
        const char* name;
        std::string level;
        // Counts rolls alone, while the tokens also hold the tab presses: the Ice case has 2 moves
        // and 4 tokens.
        int moves;
        Tokens tokens;
    };
    // Rows run from the origin's z downwards, so a goal written above the die lies forward of it.
    // In IceNeedsAStopper tab and f bring the Normal die from (2,-1) to (2,0); tab returns to the
    // Ice die, which then goes right from (0,0) to (1,0), shows 5 and is held there by its
    // neighbour.
    const Case cases[] = {
        {"OneRoll", "origin: 0 1\ngrid:\n 3\n o\nend\ndie Normal at 0 0\n", 1, {"f"}},
        // Rolling on in a straight line brings up 3, 1, then 4.
        {"FaceThreeRollsAway",
         "origin: 0 3\ngrid:\n 4\n o\n o\n o\nend\ndie Normal at 0 0\n",
         3,
         {"f", "f", "f"}},
        {"SecondDieNeedsTab",
         "origin: 0 1\ngrid:\n o 3\n o o\nend\ndie Normal at 0 1\ndie Normal at 1 0\n",
         1,
         {"tab", "f"}},
        {"AlreadySolved", "origin: 0 0\ngrid:\n 6 o\nend\ndie Normal at 0 0\n", 0, {}},
        // An Ice die slides over its goal unless a die stands in the way to stop it.
        {"IceNeedsAStopper",
         "origin: 0 0\ngrid:\n o 5 o\n . . o\nend\ndie Ice at 0 0\ndie Normal at 2 -1\n",
         2,
         {"tab", "f", "tab", "r"}},
    };
    for (const Case& c : cases) {
        const SolveResult result = solve(levelFrom(c.level));
        ASSERT_TRUE(result.error.empty()) << c.name << ": " << result.error;
        ASSERT_TRUE(result.moves.has_value()) << c.name;
        EXPECT_EQ(*result.moves, c.moves) << c.name;
        EXPECT_EQ(result.moveList, c.tokens) << c.name;
    }
}

TEST(Solver, ReportsNoSolutionWhenTheGoalFaceCanNeverShow) {
    // Between two cells the die only ever shows 6 and 3.
    const SolveResult result =
        solve(levelFrom("origin: 0 1\ngrid:\n 1\n o\nend\ndie Normal at 0 0\n"));
    EXPECT_TRUE(result.error.empty()) << result.error;
    EXPECT_FALSE(result.moves.has_value());
    // No answer and no limit reached means the search ran out of positions, which is what makes
    // the result a proof.
    EXPECT_FALSE(result.hitLimit);
    EXPECT_TRUE(result.proven);
}

TEST(Solver, ALimitThatStopsTheSearchIsNamedAndProvesNothing) {
    // Three dice on a 5 by 5 board with three goals and no solution: millions of positions.
    const LevelData unsolvable = levelFrom("origin: -2 2\ngrid:\n . o . o o\n o 2 o o 3\n"
                                           " o o o o o\n o o o o o\n o o 6 o .\nend\n"
                                           "die Normal at -2 -1\ndie Normal at 0 -1\n"
                                           "die Normal at 1 0\n");
    // One die, 16 cells: solvable, found after a few hundred states.
    const LevelData solvable = levelFrom(
        "origin: 0 3\ngrid:\n o o o o\n o o o o\n o o o o\n o o o 1\nend\ndie Normal at 0 3\n");
    struct Case {
        const char* name;
        const LevelData* level;
        SolveLimits limits;
        SearchStop stop;
    };
    SolveLimits fewStates;
    fewStates.maxStates = 10;
    SolveLimits noTime;
    noTime.maxSeconds = 1e-9; // the clock is read every few thousand states
    SolveLimits shallow;
    // The goal at (3,0) lies three cells across and three down from the die at (0,3), so at least
    // 6 rolls are needed and 2 cannot reach it.
    shallow.maxMoves = 2;
    const Case cases[] = {
        {"state limit before the answer", &solvable, fewStates, SearchStop::MaxStates},
        {"state limit on an unsolvable board", &unsolvable, fewStates, SearchStop::MaxStates},
        {"time limit", &unsolvable, noTime, SearchStop::MaxSeconds},
        {"depth limit", &solvable, shallow, SearchStop::MaxMoves},
    };
    for (const Case& c : cases) {
        const SolveResult result = solve(*c.level, c.limits);
        EXPECT_TRUE(result.error.empty()) << c.name << ": " << result.error;
        EXPECT_FALSE(result.moves.has_value()) << c.name;
        EXPECT_FALSE(result.proven) << c.name;
        EXPECT_TRUE(result.hitLimit) << c.name;
        EXPECT_EQ(result.stoppedBy, c.stop) << c.name;
    }
    // The same board under the default limits, to show that the limits above ended the search and
    // not the board.
    const SolveResult found = solve(solvable);
    EXPECT_TRUE(found.proven);
    EXPECT_EQ(found.stoppedBy, SearchStop::None);
}

TEST(Solver, EveryShippedLevelParsesAndIsSolvedInItsIdealMoveCount) {
    const std::filesystem::path folder =
        std::filesystem::path(PEBBLIX_SOURCE_DIR) / "content/levels";
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".level") continue;
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        const LevelParseResult parsed = parseLevel(text.str(), entry.path().string());
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        const SolveResult result = solve(*parsed.level);
        ASSERT_TRUE(result.moves.has_value()) << entry.path();
        EXPECT_EQ(*result.moves, parsed.level->idealMoveNumber) << entry.path();
        ++checked;
    }
    // Without this a folder holding no level files would pass, as the loop would check nothing.
    EXPECT_GE(checked, 3);
}

} // namespace
} // namespace pebblix
