// Hints start from a position the game describes; the description must fit the board.
#include "LevelFixture.h"

#include "solver/Hint.h"

#include <thread>

namespace pebblix {
namespace {

// Needs a level that builds, because the optional board is dereferenced directly. The result is a
// second board, separate from the one the fixture plays on.
Board boardOf(const LevelData& level) { return std::move(*Board::build(level).board); }

// Two dice, a crumbling tile and a goal: every field a position has.
const char* const TWO_DICE = "origin: 0 1\ngrid:\n o % 3 o\n o o o o\nend\n"
                             "die Normal at 0 0\ndie Fire at 3 1\n";

TEST(Hint, APositionReadBackFromTheRulesIsTheSameState) {
    LevelFixture fixture(TWO_DICE);
    ASSERT_TRUE(fixture.roll(0, Direction::FORWARD));
    ASSERT_TRUE(fixture.roll(0, Direction::RIGHT));
    ASSERT_TRUE(fixture.roll(0, Direction::RIGHT));    // off the crumbling tile onto the goal
    ASSERT_TRUE(fixture.roll(1, Direction::BACKWARD)); // the Fire die's tile falls away
    const Board board = boardOf(fixture.level());
    const RestingState view = fixture.view();
    std::string error;
    const std::optional<PuzzleState> state = stateFromRest(board, view, &error);
    ASSERT_TRUE(state) << error;
    // The round trip is compared as descriptions: view to state, then back through rules made for
    // the second board.
    EXPECT_EQ(Rules(board).describe(*state), view);
    // Tiles are indexed from the top row, left to right, so 1 is the crumbling tile at 1 1 and 3
    // is the Fire die's start at 3 1.
    EXPECT_TRUE(view.tiles[1].crumbled);
    EXPECT_TRUE(view.tiles[3].crumbled);
}

// Each case spoils one thing in a position that fits, and the error must contain the words for
// that fault, so a refusal for some other reason fails the test.
TEST(Hint, PositionsThatDoNotFitTheBoardAreRefusedWithAReason) {
    LevelFixture fixture(TWO_DICE);
    const Board board = boardOf(fixture.level());
    const RestingState good = fixture.view();
    struct Case {
        const char* name;
        void (*spoil)(RestingState&);
        const char* says;
    };
    const Case cases[] = {
        {"a die too few", [](RestingState& r) { r.dice.pop_back(); }, "2 dice"},
        {"off the board", [](RestingState& r) { r.dice[0].x = 40; }, "off the board"},
        {"no such orientation",
         [](RestingState& r) {
             // 6 and 1 are opposite faces, so no die can show this pair: two forward rolls from 6
             // bring up 1.
             r.dice[0].orientation = {6, 1};
         },
         "orientation"},
        {"a cell without a tile", [](RestingState& r) { r.tiles[0].x = 9; }, "no tile"},
        {"completed but not a goal", [](RestingState& r) { r.tiles[0].completed = true; },
         "not a goal"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one case's damage out of the next.
        RestingState spoilt = good;
        c.spoil(spoilt);
        std::string error;
        EXPECT_FALSE(stateFromRest(board, spoilt, &error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
    // This board has neither a crumbling tile nor a Fire die, so nothing on it could make a tile
    // fall.
    LevelFixture plain("origin: 0 0\ngrid:\n o o 3\nend\ndie Normal at 0 0\n");
    RestingState crumbled = plain.view();
    crumbled.tiles[1].crumbled = true;
    std::string error;
    EXPECT_FALSE(stateFromRest(boardOf(plain.level()), crumbled, &error));
    EXPECT_NE(error.find("can never crumble"), std::string::npos) << error;
}

TEST(Hint, TheBestNextMoveFromAPositionPartWayThrough) {
    // From the start the answer is f f f (faces 3, 1, 4); after one roll, two are left.
    LevelFixture fixture("origin: 0 3\ngrid:\n 4\n o\n o\n o\nend\ndie Normal at 0 0\n");
    ASSERT_TRUE(fixture.roll(0, Direction::FORWARD));
    const Board board = boardOf(fixture.level());
    // The die is now at z 1 showing 3, and the goal 4 is at z 3.
    const SolveResult hint = solveFrom(board, *stateFromRest(board, fixture.view()));
    ASSERT_EQ(hint.moves, 2);
    EXPECT_EQ(hint.steps.front(), (SolverMove{0, Direction::FORWARD, false}));
    // A solved position needs nothing more.
    ASSERT_TRUE(fixture.roll(0, Direction::FORWARD));
    ASSERT_TRUE(fixture.roll(0, Direction::FORWARD));
    // A solved position gives a count of 0, which differs from the empty count of a search without
    // an answer.
    EXPECT_EQ(solveFrom(board, *stateFromRest(board, fixture.view())).moves, 0);
}

TEST(Hint, ASearchOnAnotherThreadStopsWhenCancelledAndReportsProgress) {
    // Three dice and no solution: the search would run for seconds.
    LevelFixture fixture("origin: -2 2\ngrid:\n . o . o o\n o 2 o o 3\n o o o o o\n"
                         " o o o o o\n o o 6 o .\nend\ndie Normal at -2 -1\n"
                         "die Normal at 0 -1\ndie Normal at 1 0\n");
    const Board board = boardOf(fixture.level());
    const PuzzleState from = *stateFromRest(board, fixture.view());
    std::atomic<bool> cancel{false};
    // The test waits for this to leave zero before cancelling, so the cancel reaches a search
    // already under way.
    std::atomic<std::size_t> progress{0};
    SolveResult result;
    std::thread worker([&] { result = solveFrom(board, from, {}, {&cancel, &progress}); });
    while (progress.load() == 0) std::this_thread::yield();
    cancel.store(true);
    // The worker writes result without a lock, so it may be read only after the join.
    worker.join();
    EXPECT_EQ(result.stoppedBy, SearchStop::Cancelled);
    // A cancelled search has shown nothing either way: the empty move count here does not mean the
    // level is unsolvable.
    EXPECT_FALSE(result.proven);
    EXPECT_FALSE(result.moves);
    EXPECT_GE(result.statesStored, progress.load());
}

} // namespace
} // namespace pebblix
