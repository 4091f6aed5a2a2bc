// pebblix-level play with --data-dir: a solve that cannot be saved fails the run.
#include "../support/ScratchFolder.h"
#include "LevelSession.h"

#include "flow/PlayerData.h"
#include "flow/ScoreKeeper.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

// Plays a one-roll level through the command-line tool twice, first with a data folder that can be
// created and then with one whose parent is a plain file. The single move f solves it: the die
// starts with 6 up and 4 forward, so tipping forward brings up 7 - 4 = 3, the goal's number. Both
// runs therefore reach the point of saving, and only the data path differs.
const char* const ONE_ROLL =
    "pebblix-level 1\nidealMoveNumber: 1\norigin: 0 1\ngrid:\n 3\n o\nend\n"
    "die Normal at 0 0 speed 400\n";

int playInto(const std::filesystem::path& level, const std::filesystem::path& data,
             std::string& out) {
    // Stderr is merged into the pipe, since the test looks for the failure message in the same
    // text as the printed state.
    std::string command = std::string(PEBBLIX_LEVEL_TOOL) + " play " + level.string() +
                          " --moves f --data-dir " + data.string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    return WEXITSTATUS(pclose(pipe));
}

TEST(PlaySaves, ARunWhoseResultCannotBeSavedFails) {
    testsupport::ScratchFolder scratch;
    scratch.write("Level001.level", ONE_ROLL);
    scratch.write("not-a-folder", "a file where the data folder should be");
    struct {
        const char* what;
        std::filesystem::path data;
        int exitCode;
    } cases[] = {
        {"a folder that can be made", scratch / "data", 0},
        {"a data folder inside a file", scratch / "not-a-folder" / "data", 1},
    };
    for (auto& c : cases) {
        std::string out;
        EXPECT_EQ(playInto(scratch / "Level001.level", c.data, out), c.exitCode) << c.what << "\n"
                                                                                 << out;
        if (c.exitCode != 0) {
            EXPECT_NE(out.find("could not be saved"), std::string::npos) << out;
            EXPECT_EQ(out.find("\"solved\""), std::string::npos) << "no state is printed: " << out;
        }
    }
    EXPECT_TRUE(scratch.has("data/pebblix_save.dat"));
}

// The game records nothing for a locked level (nor opens the one after); the tool, saving "as
// the game would", keeps that rule, for a level locked in the save and one beyond a short save.
TEST(PlaySaves, ALockedLevelsSolveIsNotRecorded) {
    testsupport::ScratchFolder scratch;
    scratch.write("Level005.level", ONE_ROLL);
    flow::PlayerData shortSave;
    shortSave.score = {3, 0};
    scratch.write("short/pebblix_save.dat", shortSave.toBytes());
    for (const char* folder : {"fresh", "short"}) {
        std::string out;
        EXPECT_EQ(playInto(scratch / "Level005.level", scratch / folder, out), 0) << out;
        EXPECT_NE(out.find("locked"), std::string::npos) << out;
        auto saved = flow::PlayerData::readFile(scratch / folder / "pebblix_save.dat");
        if (!saved) continue; // nothing written at all keeps the rule too
        ASSERT_GE(saved->score.size(), 6u);
        EXPECT_EQ(saved->score[4], -1) << folder;
        EXPECT_EQ(saved->score[5], -1) << folder;
    }
}

// A solve is on disk in the frame it happens: a game killed during the celebration that
// follows (a closed terminal, kill -9) still has it when it starts again.
TEST(SolveKept, TheSaveHoldsTheSolveBeforeTheResultsCome) {
    testsupport::ScratchFolder scratch;
    leveltest::LevelSession s(ONE_ROLL, "Level001", scratch / "data");
    s.begin();
    s.session.tapKey(engine::Key::Up);
    ASSERT_TRUE(s.session.stepUntil([&] { return s.level->didComplete; }, s.limit()));
    ASSERT_FALSE(s.level->isDone) << "the results are seconds away";
    auto saved = flow::PlayerData::readFile(scratch / "data" / "pebblix_save.dat");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->score[0], 1);
    EXPECT_EQ(saved->score[1], 0) << "the next level is open";
    // The results panel comes at its usual time and records nothing twice.
    ASSERT_TRUE(s.session.stepUntil([&] { return s.level->isDone; }, s.limit()));
    EXPECT_EQ(s.session.scoreKeeper()->getScore("Level001"), 1);
}

} // namespace
