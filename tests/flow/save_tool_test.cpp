// pebblix-save run as a program: showing and writing save files, refusing bad input.
#include "save_test_support.h"

#include "flow/PlayerData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// Runs the save tool as a separate program and checks its exit code, its two output streams and
// the files it leaves. SaveToolTest::run sends the streams to files in the scratch folder and
// reads them back into a ToolRun, which keeps its own text when the next run overwrites those
// files. Expected save bytes come from flow::PlayerData, so the tool is held to the format the
// game's own code writes.
struct ToolRun {
    int exitCode;
    std::string out;
    std::string err;
};

struct SaveToolTest : ::testing::Test {
    savetest::ScratchFolder dir;

    // The arguments go to the shell as they stand, so a test can pass quoted or empty ones. The
    // scratch names out and err are taken by the redirects. An exitCode of -1 means that the shell
    // did not exit normally.
    ToolRun run(const std::string& arguments) {
        std::string command = std::string("'") + PEBBLIX_SAVE_TOOL + "' " + arguments + " >'" +
                              (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
        int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir.read("out"), dir.read("err")};
    }
    std::string file(const std::string& name) const { return "'" + (dir / name).string() + "'"; }
};

} // namespace

TEST_F(SaveToolTest, WritesTheGamesBytesAndShowsThemBack) {
    ToolRun written = run("write " + file("save.dat") + " 0,14,-1");
    ASSERT_EQ(written.exitCode, 0) << written.err;
    flow::PlayerData expected;
    expected.score = {0, 14, -1};
    EXPECT_EQ(dir.read("save.dat"), expected.toBytes());

    ToolRun shown = run("show " + file("save.dat"));
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_EQ(shown.out, "{\"score\": [0, 14, -1]}\n");
}

TEST_F(SaveToolTest, ShowsAFileTheGameWrote) {
    // The other scores start at 0, so changing the second one makes the output begin 0, -1, 0.
    flow::PlayerData data(132);
    data.score[1] = -1;
    dir.write("save.dat", data.toBytes());
    ToolRun shown = run("show " + file("save.dat"));
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    // rfind with position 0 can match at the very start and nowhere else, which makes this a test
    // of the prefix.
    EXPECT_EQ(shown.out.rfind("{\"score\": [0, -1, 0, ", 0), 0u) << shown.out;
}

TEST_F(SaveToolTest, AFileItCannotReadIsReportedAndLeftAlone) {
    struct {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"text", "hello\n", "not a save file"},
        {"cut short", flow::PlayerData(3).toBytes().substr(0, 20), "ends inside"},
        {"empty", "", "not a save file"},
    };
    for (auto& c : cases) {
        dir.write("save.dat", c.bytes);
        ToolRun shown = run("show " + file("save.dat"));
        EXPECT_NE(shown.exitCode, 0) << c.what;
        EXPECT_EQ(shown.out, "") << c.what;
        EXPECT_NE(shown.err.find(c.message), std::string::npos) << c.what << ": " << shown.err;
        EXPECT_EQ(dir.read("save.dat"), c.bytes) << c.what;
    }
    ToolRun missing = run("show " + file("absent.dat"));
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_NE(missing.err.find("absent.dat"), std::string::npos) << missing.err;
}

TEST_F(SaveToolTest, BadNumbersWriteNothing) {
    flow::PlayerData before(2);
    dir.write("save.dat", before.toBytes());
    // Values are counted from 1, and an empty place counts: "0,3," fails at value 3. 4294967296 is
    // 2 to the 32nd, too large for 32 bits. -2 is a readable number but is refused, while -1 is
    // accepted elsewhere. The inner quotes are for the shell, giving an empty argument and one
    // with a leading space.
    struct {
        const char* list;
        const char* message;
    } cases[] = {
        {"0,x", "value 2"},        {"''", "value 1"},   {"0,,3", "value 2"},
        {"0,3,", "value 3"},       {"1.5", "value 1"},  {"4294967296", "not a 32-bit"},
        {"0,-2", "value 2 is -2"}, {"' 3'", "value 1"},
    };
    for (auto& c : cases) {
        ToolRun written = run("write " + file("save.dat") + " " + c.list);
        EXPECT_NE(written.exitCode, 0) << c.list;
        EXPECT_NE(written.err.find(c.message), std::string::npos) << c.list << ": " << written.err;
        // The earlier save must survive each refused list byte for byte, so the list has to be
        // checked before the file is replaced.
        EXPECT_EQ(dir.read("save.dat"), before.toBytes()) << c.list;
    }
    // No command at all and an unknown command are failures too, and neither may touch the save.
    EXPECT_NE(run("").exitCode, 0);
    EXPECT_NE(run("erase " + file("save.dat")).exitCode, 0);
    EXPECT_EQ(dir.read("save.dat"), before.toBytes());
}

TEST_F(SaveToolTest, AWriteThatFailsSaysSo) {
    ToolRun written = run("write " + file("no-such-folder/save.dat") + " 0");
    EXPECT_NE(written.exitCode, 0);
    EXPECT_NE(written.err.find("no-such-folder"), std::string::npos) << written.err;
}

TEST_F(SaveToolTest, WritingAPlayersSaveClearsWhatKilledWritesLeftAndKeepsALastGoodCopy) {
    dir.write("data/.pebblix_save.dat.tmp-AbC123", "half a save");
    dir.write("data/.pebblix_save.last-good.dat.tmp-XyZ789", "half a copy");
    // The ending "notmine" has seven characters where the two leftovers above have six, so a name
    // that merely begins like a leftover must be kept.
    dir.write("data/.pebblix_save.dat.tmp-notmine", "not a temporary file of a write");
    ToolRun written = run("write " + file("data/pebblix_save.dat") + " 0,14,-1");
    ASSERT_EQ(written.exitCode, 0) << written.err;
    EXPECT_FALSE(dir.has("data/.pebblix_save.dat.tmp-AbC123"));
    EXPECT_FALSE(dir.has("data/.pebblix_save.last-good.dat.tmp-XyZ789"));
    EXPECT_TRUE(dir.has("data/.pebblix_save.dat.tmp-notmine"));
    // One write produces both files, so the copy must hold the new scores.
    EXPECT_EQ(dir.read("data/pebblix_save.last-good.dat"), dir.read("data/pebblix_save.dat"));
}
