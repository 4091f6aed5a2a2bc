// A small level solved through the player's keys, and through `pebblix-level play`.
#include "../support/ScratchFolder.h"
#include "LevelSession.h"

#include "engine/content/Json.h"
#include "engine/ui/UiText.h"
#include "flow/ScoreKeeper.h"
#include "level/Rating.h"
#include "ui/UIController.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

using engine::Key;
using leveltest::Cell;
using leveltest::LevelSession;
using leveltest::levelText;

// The die starts at x 0, z -1 and the goal, the "1" in the top row, is at x 0, z 1, so two forward
// rolls reach it. With 6 up and 4 forward, 3 faces back: the first roll brings 3 up, the second
// brings up the 1 the goal asks for.
const std::string FIRST_ROLL = levelText(R"(origin: -1 1
grid:
  o 1 o
  o o o
  o o o
end
die Normal at 0 -1 up 6 forward 4
)",
                                         2, "levelsToUnlock: Level005\n");

// Up, D, undo and W leave two counted moves, because the undo takes the detour out of the count as
// well as off the board. W has to roll the same way as Up for the die to end on the goal.
TEST(PlayThrough, KeysSolveTheLevelAndItsResultIsKeptAfterTheUndos) {
    LevelSession s(FIRST_ROLL);
    s.begin();
    s.key(Key::Up);
    s.key(Key::D); // a detour, taken back
    s.session.undo();
    s.key(Key::W);
    ASSERT_EQ(s.cell(0), Cell(0, 1));
    EXPECT_EQ(s.die(0).CurrentFace, 1);
    // The goal is tested in the frame after the die lands, so the landing alone does not yet set
    // didComplete.
    s.session.step();
    ASSERT_TRUE(s.level->didComplete);
    EXPECT_FALSE(s.level->isDone) << "the results wait five seconds";
    ASSERT_TRUE(s.session.stepUntil([&] { return s.level->isDone; }, s.limit()));
    EXPECT_GE(s.level->endCount, 5);

    flow::ScoreKeeper& keeper = *s.session.scoreKeeper();
    EXPECT_EQ(keeper.getScore("Level001"), 2);
    // A locked level scores -1 and an open, unsolved one 0, so 0 here means the level was opened.
    // Level002 opens as the one that follows, Level005 because the levelsToUnlock line names it.
    EXPECT_EQ(keeper.getScore("Level002"), 0) << "the next level opens with a solve";
    EXPECT_EQ(keeper.getScore("Level005"), 0) << "listed, and locked before";
    // The text is matched letter for letter against the log, odd spelling included.
    EXPECT_TRUE(s.session.world().log().contains("Unlcok True"));
    ui::UIController& ui = *s.session.interface();
    EXPECT_TRUE(ui.flasher->activeSelf());
    EXPECT_TRUE(ui.isShowingResults);
    auto text = [](engine::SceneObject* o) { return o->get<engine::UiText>()->text; };
    EXPECT_EQ(text(ui.resultsRating), level::ratingText(level::Rating::Perfect));
    EXPECT_EQ(text(ui.resultsMoveCounter), "2");
    s.key(Key::Down);
    EXPECT_EQ(s.level->MoveCount, 2) << "no input once solved";
}

TEST(PlayThrough, HoldingThePointerShowsTheResultsInTheSolvingFrame) {
    LevelSession s(FIRST_ROLL);
    s.begin();
    s.key(Key::Up);
    // Only tapped, not played out to rest as the first roll is, so the steps that follow can stop
    // at the very frame that sets didComplete.
    s.session.tapKey(Key::Up);
    s.session.stepUntil([&] { return s.level->didComplete; }, s.limit());
    // Pressed during the move: the pointer is held when the goal is reached.
    s.session.step([](engine::InputState& in) { in.pressMouse(0); });
    EXPECT_TRUE(s.level->isDone);
    // The usual wait ends with endCount at 5 or more; a value below 1 shows that the wait was cut
    // short.
    EXPECT_LT(s.level->endCount, 1);
}

// --- the command-line tool ---------------------------------------------------------------

struct ToolRun {
    // Stays -1 when the pipe could not be opened.
    int exitCode;
    std::string out;
};

// The arguments go to a shell as they are, so callers put the move list in quotes themselves.
// Error output is dropped, which leaves only what a script would read in out. The pipe is read to
// its end before pclose, so that long output cannot block the tool.
ToolRun runTool(const std::string& arguments) {
    std::string command = std::string(PEBBLIX_LEVEL_TOOL) + " play " + arguments + " 2>/dev/null";
    ToolRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
    run.exitCode = WEXITSTATUS(pclose(pipe));
    return run;
}

class PlayTool : public testing::Test {
protected:
    void SetUp() override { scratch.write("Level001.level", FIRST_ROLL); }
    testsupport::ScratchFolder scratch;
    // Refers into scratch, so it must stay declared after it: members are built in the order they
    // are declared.
    const std::filesystem::path& folder = scratch.path();
};

TEST_F(PlayTool, PrintsTheSolvedStateAndSavesTheResult) {
    std::filesystem::path data = folder / "data";
    ToolRun run = runTool((folder / "Level001.level").string() + " --moves \"f r undo f\"" +
                          " --data-dir " + data.string());
    ASSERT_EQ(run.exitCode, 0) << run.out;
    auto parsed = engine::parseJson(run.out);
    ASSERT_TRUE(parsed) << run.out;
    const engine::JsonValue& state = *parsed;
    EXPECT_EQ(state.member("moves")->number, 2);
    EXPECT_TRUE(state.member("solved")->boolean);
    EXPECT_EQ(state.member("rating")->string, "perfect") << "a key, not the panel's words";
    const auto& dice = state.member("dice")->items;
    ASSERT_EQ(dice.size(), 1u);
    EXPECT_EQ(dice[0].member("kind")->string, "Normal");
    EXPECT_EQ(dice[0].member("x")->number, 0);
    EXPECT_EQ(dice[0].member("z")->number, 1);
    EXPECT_EQ(dice[0].member("face")->number, 1);
    const auto& tiles = state.member("tiles")->items;
    // Tiles are listed row by row as in the level text, three rows of three, so index 1 is the
    // goal at x 0, z 1.
    ASSERT_EQ(tiles.size(), 9u);
    EXPECT_EQ(tiles[1].member("type")->number, 1); // the goal, second in its row
    EXPECT_TRUE(tiles[1].member("occupied")->boolean);
    EXPECT_TRUE(tiles[1].member("completed")->boolean);
    EXPECT_TRUE(std::filesystem::exists(data / "pebblix_save.dat"));
}

TEST_F(PlayTool, AnUnsolvedRunHasNoRatingAndBadInputFailsWithoutWriting) {
    std::string file = (folder / "Level001.level").string();
    // The reset drops the first roll from the count and the roll to the left is counted afresh,
    // which gives 1.
    ToolRun unsolved = runTool(file + " --moves \"f tab reset l\"");
    ASSERT_EQ(unsolved.exitCode, 0);
    auto parsed = engine::parseJson(unsolved.out);
    ASSERT_TRUE(parsed) << unsolved.out;
    EXPECT_EQ(parsed->member("moves")->number, 1);
    EXPECT_FALSE(parsed->member("solved")->boolean);
    EXPECT_EQ(parsed->member("rating")->kind, engine::JsonValue::Kind::Null);

    std::filesystem::path data = folder / "data";
    // In turn: an unknown move word, a negative time step, a level file that does not exist, and
    // no move list at all.
    for (std::string args : {file + " --moves \"f jump\"", file + " --moves f --fixed-dt -1",
                             (folder / "missing.level").string() + " --moves f", file}) {
        ToolRun bad = runTool(args + " --data-dir " + data.string());
        EXPECT_NE(bad.exitCode, 0) << args;
        EXPECT_EQ(bad.out, "") << args;
    }
    EXPECT_FALSE(std::filesystem::exists(data));

    // An option is no folder: a solve must not be saved into "./--fixed-dt".
    ToolRun optionAsFolder = runTool(file + " --moves \"f r undo f\" --data-dir --fixed-dt");
    EXPECT_NE(optionAsFolder.exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists("--fixed-dt"));
    // Runs even when the check above fails, since EXPECT does not end the test. The folder would
    // otherwise stay in the working directory and fail the next run too.
    std::filesystem::remove_all("--fixed-dt");
}

} // namespace
