// Pins what the search finds on the benchmark boards, so a faster search that answers differently
// shows.
#include "leveldata/LevelParser.h"
#include "solver/Solver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace pebblix {
namespace {

std::string benchmarkBoard(const std::string& name) {
    const std::filesystem::path path =
        std::filesystem::path(PEBBLIX_SOURCE_DIR) / "bench/solver/boards" / (name + ".level");
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Turns the goal tiles `goals` into plain tiles, so that the board can be solved.
std::string plain(std::string text, std::initializer_list<const char*> goals) {
    for (const std::string goal : goals) {
        std::size_t at = text.find(" " + goal + " ");
        if (at == std::string::npos) at = text.find(" " + goal + "\n");
        EXPECT_NE(at, std::string::npos) << goal;
        if (at != std::string::npos) text.replace(at + 1, goal.size(), "o");
    }
    return text;
}

TEST(SearchRegression, BenchmarkBoardsKeepTheirAnswersAndStateCounts) {
    struct Case {
        const char* name;
        std::string level;
        bool canonical; // states stored without the fields no later rule reads
        std::size_t maxStates;
        std::optional<int> moves;
        std::size_t stored;
        std::size_t explored;
    };
    const std::string two = benchmarkBoard("TwoDice");
    const std::string four = benchmarkBoard("FourDice");
    const Case cases[] = {
        // Unsolvable: the search runs to its cap, and how far it expanded depends on every rule.
        {"TwoDiceToCap", two, false, 200'000, std::nullopt, 200'000, 98280},
        {"FourDiceToCap", four, false, 200'000, std::nullopt, 200'000, 50043},
        {"TwoDiceSolvable", plain(two, {"3"}), false, 5'000'000, 11, 85485, 40246},
        {"FourDiceOneGoal", plain(four, {"1", "3", "4", "5", "6"}), false, 2'000'000, 4, 2432, 471},
        // The same boards as the game's search stores them: fewer states for the same answers.
        {"TwoDiceToCapCanonical", two, true, 200'000, std::nullopt, 200'000, 108401},
        {"FourDiceToCapCanonical", four, true, 200'000, std::nullopt, 200'000, 52224},
        {"TwoDiceSolvableCanonical", plain(two, {"3"}), true, 5'000'000, 11, 54634, 26686},
        {"FourDiceOneGoalCanonical", plain(four, {"1", "3", "4", "5", "6"}), true, 2'000'000, 4,
         2243, 451},
    };
    for (const Case& c : cases) {
        const LevelParseResult parsed = parseLevel(c.level, std::string(c.name) + ".level");
        ASSERT_TRUE(parsed.ok()) << c.name << ": " << parsed.error;
        SolveLimits limits;
        limits.maxStates = c.maxStates;
        limits.canonicalStates = c.canonical;
        const SolveResult result = solve(*parsed.level, limits);
        ASSERT_TRUE(result.error.empty()) << c.name << ": " << result.error;
        EXPECT_EQ(result.moves, c.moves) << c.name;
        EXPECT_EQ(result.statesStored, c.stored) << c.name;
        EXPECT_EQ(result.statesExplored, c.explored) << c.name;
    }
}

} // namespace
} // namespace pebblix
