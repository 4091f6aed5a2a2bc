// Storing states without the fields no later rule reads, and with interchangeable dice sorted,
// must never change an answer: the canonical search and the search that keeps everything agree
// on every shipped level and on seeded boards with every tile and die kind.
#include "../support/GeneratedBoards.h"

#include "leveldata/LevelFile.h"
#include "solver/Rules.h"
#include "solver/Solver.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

namespace pebblix {
namespace {

SolveLimits limitsFor(bool canonical, std::size_t maxStates) {
    SolveLimits limits;
    limits.canonicalStates = canonical;
    limits.maxStates = maxStates;
    return limits;
}

// The answer, replayed with file die numbers through the rules, solves the level in its count.
void expectReplaysToSolved(const LevelData& level, const SolveResult& result,
                           const std::string& name) {
    const BoardBuildResult built = Board::build(level);
    ASSERT_TRUE(built.board) << built.error;
    const Rules rules(*built.board);
    StepResult rest = rules.start();
    int counted = 0;
    for (const SolverMove& step : result.steps) {
        rest = rules.roll(rest.state, step.die, step.direction);
        ASSERT_NE(rest.outcome, StepOutcome::NeverRests) << name;
        ASSERT_NE(rest.outcome, StepOutcome::Collides) << name;
        EXPECT_EQ(rest.outcome == StepOutcome::Refused, step.refused) << name;
        counted += step.refused ? 0 : 1;
    }
    EXPECT_TRUE(rest.solved || result.steps.empty()) << name;
    EXPECT_EQ(counted, result.moves.value_or(-1)) << name;
}

// Both searches, one board. Returns false when the reference search ran out of room.
bool compare(const LevelData& level, const std::string& name, std::size_t maxStates) {
    const SolveResult reference = solve(level, limitsFor(false, maxStates));
    if (reference.hitLimit) return false;
    const SolveResult canonical = solve(level, limitsFor(true, maxStates));
    EXPECT_EQ(canonical.error, reference.error) << name;
    EXPECT_FALSE(canonical.hitLimit) << name << ": stored more states than the reference";
    EXPECT_EQ(canonical.moves, reference.moves) << name;
    // A search that runs to the end stores a quotient of the full space.
    if (!reference.moves) {
        EXPECT_LE(canonical.statesStored, reference.statesStored) << name;
    }
    if (canonical.moves) expectReplaysToSolved(level, canonical, name);
    return true;
}

// Every shipped level and every fixture, one test each so they run side by side.
std::vector<std::filesystem::path> levelFiles() {
    std::vector<std::filesystem::path> files =
        listLevelFiles(std::filesystem::path(PEBBLIX_SOURCE_DIR) / "content/levels");
    const auto fixtures =
        listLevelFiles(std::filesystem::path(PEBBLIX_SOURCE_DIR) / "tests/fixtures/levels");
    files.insert(files.end(), fixtures.begin(), fixtures.end());
    return files;
}

class EveryLevel : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(EveryLevel, SameOptimumAsTheFullSearch) {
    const std::filesystem::path& file = GetParam();
    const LevelParseResult parsed = readLevelFile(file);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_TRUE(compare(*parsed.level, file.filename().string(), 20'000'000))
        << file.filename() << ": the full search ran out of room";
}

INSTANTIATE_TEST_SUITE_P(CanonicalStates, EveryLevel, ::testing::ValuesIn(levelFiles()),
                         [](const auto& level) {
                             std::string name = level.param.stem().string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST(CanonicalStates, SameOptimumAsTheFullSearchOnGeneratedBoards) {
    struct Mix {
        const char* name;
        testsupport::BoardRecipe recipe;
        int boards;
    };
    // Mixed boards bring every kind together; plain ones with several Normal dice are where
    // the dice are sorted.
    const Mix mixes[] = {
        {"mixed 4x4, 2 dice", {4, 4, 2, 2, false, 2}, 120},
        {"mixed 4x3, 3 dice", {4, 3, 3, 2, false, 1}, 80},
        {"plain 3x3, 3 dice", {3, 3, 3, 2, true, 3}, 20},
        {"plain 3x3, 2 dice", {3, 3, 2, 2, true, 1}, 40},
    };
    for (const Mix& mix : mixes) {
        int compared = 0;
        int solvable = 0;
        for (int seed = 1; seed <= mix.boards; ++seed) {
            const LevelData level =
                testsupport::generateBoard(mix.recipe, static_cast<unsigned>(seed));
            if (level.dice.empty()) continue;
            const std::string name = std::string(mix.name) + ", seed " + std::to_string(seed);
            if (!compare(level, name, 150'000)) continue;
            ++compared;
            solvable += solve(level).moves ? 1 : 0;
        }
        // Enough boards of both sorts were compared for the mix to mean something.
        EXPECT_GE(compared, mix.boards / 2) << mix.name;
        EXPECT_GE(solvable, 3) << mix.name;
        EXPECT_GE(compared - solvable, 1) << mix.name;
    }
}

} // namespace
} // namespace pebblix
