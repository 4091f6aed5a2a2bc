// What a run of the game does to the player's folder: trying something out leaves it exactly as
// it was, a bad level number is refused before anything is touched, and a write that was killed
// mid-way leaves nothing behind for long; a replay plays from the files it was recorded with,
// in a folder of its own.
#include "save_test_support.h"

#include "engine/content/PrefsStore.h"
#include "input/ReplayFormat.h"
#include "leveldata/LevelFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// Runs the real game program headless through the shell and judges it by its exit code, its
// printed text and the files it leaves behind. runCommand turns a shell line into a GameRun; the
// PlayerFolder fixture lays out a scratch player's folder, and its game() builds the command line
// that runCommand executes. Several tests take files() before a run and compare it afterwards, so
// an added, removed or changed file shows as a difference. The cache variables that the fixture
// sets reach the game because child processes inherit the environment.
struct GameRun {
    int exitCode = -1;
    std::string said; // stdout and stderr
};

// The redirect is appended to the text, so in a line of commands joined by && or ; it covers the
// last one. When the pipe cannot be opened, exitCode stays -1, which matches none of the codes the
// tests expect.
GameRun runCommand(const std::string& command) {
    GameRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.said.append(buffer, n);
    // pclose waits for the command to end. The output is read to its end first, since closing the
    // pipe early would hit a program that is still printing with SIGPIPE.
    run.exitCode = WEXITSTATUS(pclose(pipe));
    return run;
}

// Google Test builds a new fixture for each test, so every test starts with its own scratch folder
// and the same two files in data.
struct PlayerFolder : ::testing::Test {
    savetest::ScratchFolder scratch;
    fs::path data = scratch / "data";

    PlayerFolder() {
        // Mesa's shader cache and the picture cache stay out of the real home folder.
        ::setenv("MESA_SHADER_CACHE_DIR", (scratch / "mesa").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (scratch / "cache").c_str(), 1);
        // The CRLF line ends are part of the setup: a later test reads musicVolume back as 0.5
        // after a run to prove such a file is understood.
        scratch.write("data/pebblix_prefs.txt",
                      "pebblix-prefs 1\r\nint cl = 2\r\nfloat musicVolume = 0.5\r\n");
        // A run that loaded these bytes as progress would set them aside as damaged, and files()
        // would then differ. That is how the tests notice a run that touched the save.
        scratch.write("data/pebblix_save.dat", "not a save file, and not to be moved");
    }

    GameRun game(const std::string& arguments) const { return game(arguments, data); }
    // The folder and the arguments reach the shell unquoted. One string can therefore carry
    // several options, but paths given here must hold no spaces or shell characters.
    GameRun game(const std::string& arguments, const fs::path& folder) const {
        return runCommand(std::string(PEBBLIX_GAME) + " --headless --data-dir " + folder.string() +
                          " " + arguments);
    }

    // Every file in the player's folder with its bytes.
    std::map<std::string, std::string> files() const {
        // The map is ordered by name, so two snapshots compare equal whatever order the directory
        // lists its entries in. Subfolders are not descended into.
        std::map<std::string, std::string> found;
        for (auto& entry : fs::directory_iterator(data))
            found[entry.path().filename().string()] =
                scratch.read("data/" + entry.path().filename().string());
        return found;
    }
};

TEST_F(PlayerFolder, TryingSomethingOutLeavesThePlayersFilesAsTheyWere) {
    const auto before = files();
    const std::string level =
        (fs::path(PEBBLIX_SOURCE_DIR) / "content/levels/Level003.level").string();
    // Both elements need the same type for the braced list to deduce; the first is already a
    // std::string, hence the explicit std::string around the second.
    for (const std::string& arguments :
         {"--frames 40 --level-file " + level, std::string("--frames 20 --demo")}) {
        GameRun run = game(arguments);
        EXPECT_EQ(run.exitCode, 0) << arguments << "\n" << run.said;
        EXPECT_EQ(files(), before) << arguments << ": no current level, settings or results";
    }
}

TEST_F(PlayerFolder, ALevelThatDoesNotShipIsRefusedBeforeAnythingIsTouched) {
    // Every level ships, so the game here runs on a copy of its content with the last one gone.
    const fs::path content = scratch / "content";
    fs::copy(fs::path(PEBBLIX_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    int highest = 0;
    // The stem "Level003" loses its first five characters, leaving "003", which atoi reads as 3.
    for (auto& file : pebblix::listLevelFiles(content / "levels"))
        highest = std::max(highest, std::atoi(file.stem().string().substr(5).c_str()));
    // With the last level removed, levels 1 to highest - 1 must still be a real range, since the
    // expected message names it.
    ASSERT_GT(highest, 1);
    char last[32];
    // Rebuilds the file name with the number padded to three digits, so 7 gives Level007.level.
    std::snprintf(last, sizeof last, "Level%03d.level", highest);
    ASSERT_TRUE(fs::remove(content / "levels" / last));
    const auto before = files();
    // Setting the variable in front of the command limits it to this one run. The game then sees
    // the copied content and is asked for exactly the level that was removed.
    GameRun run = runCommand("PEBBLIX_CONTENT_DIR=" + content.string() + " " +
                             std::string(PEBBLIX_GAME) + " --headless --data-dir " + data.string() +
                             " --frames 5 --level " + std::to_string(highest));
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.said.find("there is no such level; levels 1 to " + std::to_string(highest - 1) +
                            " can be played"),
              std::string::npos)
        << run.said;
    EXPECT_EQ(files(), before);
}

TEST_F(PlayerFolder, WritesKilledMidWayLeaveNoTemporaryFilesAfterTheNextStart) {
    scratch.write("data/pebblix_save.dat", ""); // an empty save: set aside, as any damaged one
    scratch.write("data/.pebblix_save.dat.tmp-a1B2c3", "half a save");
    scratch.write("data/.pebblix_prefs.txt.tmp-Zz9y8X", "half the settings");
    // Has the same shape as the two leftovers above but belongs to a file the game does not own,
    // so it must survive the start-up clearing.
    scratch.write("data/.notes.txt.tmp-123456", "someone else's");
    GameRun run = game("--frames 5");
    EXPECT_EQ(run.exitCode, 0) << run.said;
    const auto after = files();
    EXPECT_FALSE(after.contains(".pebblix_save.dat.tmp-a1B2c3"));
    EXPECT_FALSE(after.contains(".pebblix_prefs.txt.tmp-Zz9y8X"));
    EXPECT_TRUE(after.contains(".notes.txt.tmp-123456")) << "only the game's own leftovers go";
    EXPECT_TRUE(after.contains("pebblix_save.dat.bak"));
    EXPECT_EQ(engine::PrefsStore(data / "pebblix_prefs.txt").getFloat("musicVolume"), 0.5f)
        << "the settings, read from their CRLF file, are kept";
}

TEST_F(PlayerFolder, AFolderThatCannotBeMadeIsToldToThePlayer) {
    scratch.write("a-file", "in the way of the folder");
    // The parent of the requested folder is a plain file, so creating it fails whoever runs the
    // test, even root, which permission bits would not stop.
    GameRun run = game("--frames 5", scratch / "a-file" / "data");
    // Losing the place to save is no reason to stop: the run still ends normally and the player is
    // told in its output.
    EXPECT_EQ(run.exitCode, 0) << run.said;
    EXPECT_EQ(run.said.find("no data folder was given"), std::string::npos) << run.said;
    EXPECT_NE(run.said.find("progress will not be saved over it"), std::string::npos)
        << "the keeper of progress knows where it was to go, and says it cannot: " << run.said;
}

TEST_F(PlayerFolder, ARunAskedToStopEndsAsItsLastFrameWould) {
    // Long past the start, a stop request arrives; left unheard, the run would go on for days.
    // A closed terminal (SIGHUP) is such a request too.
    for (const char* signal : {"TERM", "HUP"}) {
        // After 3 seconds timeout sends the signal, and 30 seconds later SIGKILL if the game is
        // still there. With --preserve-status the game's own exit code comes through instead of
        // 124, so 0 means it ended itself; dying from an unhandled TERM would give 143, and HUP
        // 129.
        GameRun run = runCommand("timeout --preserve-status -k 30 -s " + std::string(signal) +
                                 " 3 " + std::string(PEBBLIX_GAME) + " --headless --data-dir " +
                                 data.string() + " --frames 100000000");
        EXPECT_EQ(run.exitCode, 0) << signal << ": " << run.said;
    }
}

// A session on Level001 that rolls forward twice, the second time solving it, started from
// settings of its own.
std::string solvingReplay() {
    // The settings travel as hex so that their line breaks do not split the replay's line. Their
    // musicVolume of 0.25 differs from the fixture's 0.5, so a test can tell whose settings a run
    // started from.
    return std::string("pebblix-replay 1\ndt 0.0166666675\nlevel 1\n") + "file pebblix_prefs.txt " +
           input::toHex("pebblix-prefs 1\nint cl = 1\nfloat musicVolume = 0.25\n") + "\n" +
           "5 down Space\n7 up Space\n200 down Up\n202 up Up\n300 down W\n302 up W\nend 400\n";
}

TEST_F(PlayerFolder, AReplayPlaysFromItsOwnFilesAndARecordingOfItPlaysTheSame) {
    const auto before = files();
    scratch.write("hand.replay", solvingReplay());
    // Plays the handwritten session and records it at the same time. Playing that recording in a
    // second folder must then give the same save bytes, which shows that nothing the session
    // depends on was lost in recording.
    GameRun first = game("--replay " + (scratch / "hand.replay").string() + " --record " +
                             (scratch / "again.replay").string(),
                         scratch / "first");
    ASSERT_EQ(first.exitCode, 0) << first.said;
    GameRun second = game("--replay " + (scratch / "again.replay").string(), scratch / "second");
    ASSERT_EQ(second.exitCode, 0) << second.said;
    EXPECT_EQ(scratch.read("first/pebblix_save.dat"), scratch.read("second/pebblix_save.dat"));
    // The same settings (when each was changed is the clock's, not the session's).
    EXPECT_EQ(engine::PrefsStore::parse(scratch.read("first/pebblix_prefs.txt")),
              engine::PrefsStore::parse(scratch.read("second/pebblix_prefs.txt")));
    EXPECT_EQ(engine::PrefsStore(scratch / "second/pebblix_prefs.txt").getFloat("musicVolume"),
              0.25f)
        << "the settings the session started with";
    // The save is decoded by the separate save tool, so the solve is checked by its content as
    // well as by the two runs agreeing.
    GameRun shown = runCommand(std::string(PEBBLIX_SAVE_TOOL) + " show " +
                               (scratch / "second/pebblix_save.dat").string());
    EXPECT_NE(shown.said.find("\"score\": [2, 0, -1"), std::string::npos)
        << "Level001 solved in two moves, Level002 opened: " << shown.said;
    EXPECT_EQ(files(), before) << "the player's own folder is not touched";
}

TEST_F(PlayerFolder, AReplayIsRefusedBeforeAnythingIsTouched) {
    const auto before = files();
    std::string damaged = solvingReplay();
    // The 11 characters of "200 down Up" sit on the seventh line of the replay, after the four
    // heading lines and the two Space lines. The expected message therefore points at :7:.
    damaged.replace(damaged.find("200 down Up"), 11, "200 down Upp");
    scratch.write("damaged.replay", damaged);
    scratch.write("good.replay", solvingReplay());
    // The first two replays cannot be read, so they are aimed at a folder that does not exist yet.
    // The third is good but is aimed at the player's folder, which already has files in it.
    struct Case {
        std::string arguments;
        fs::path folder;
        std::string said;
    } cases[] = {
        {"--replay " + (scratch / "damaged.replay").string(), scratch / "fresh",
         (scratch / "damaged.replay").string() + ":7: unknown key \"Upp\""},
        {"--replay " + (scratch / "missing.replay").string(), scratch / "fresh",
         "cannot read the replay file"},
        {"--replay " + (scratch / "good.replay").string(), data, "already holds"},
    };
    for (const Case& c : cases) {
        GameRun run = game(c.arguments, c.folder);
        EXPECT_EQ(run.exitCode, 2) << c.arguments << "\n" << run.said;
        EXPECT_NE(run.said.find(c.said), std::string::npos) << run.said;
        // The folder named on the command line must not even be created: the replay is checked
        // before the folder is made.
        EXPECT_FALSE(scratch.has("fresh"));
        EXPECT_EQ(files(), before);
    }
}

TEST_F(PlayerFolder, AReplayThatCannotStartLeavesNoFolderBehind) {
    scratch.write("good.replay", solvingReplay());
    // No --data-dir is given below, so the game makes a folder of its own under TMPDIR. Pointing
    // that at an empty folder here makes anything left behind visible.
    fs::create_directories(scratch / "tmp");
    // The replay is read and its folder made before the game finds it has no content.
    GameRun run = runCommand("TMPDIR=" + (scratch / "tmp").string() + " PEBBLIX_CONTENT_DIR=" +
                             (scratch / "nothing").string() + " " + PEBBLIX_GAME +
                             " --headless --replay " + (scratch / "good.replay").string());
    EXPECT_NE(run.said.find("holds no game content"), std::string::npos) << run.said;
    EXPECT_TRUE(fs::is_empty(scratch / "tmp")) << "the replay's own folder is cleared away";
}

} // namespace

namespace {

// The shell's way to make a thing where a player's file should be.
struct Hostile {
    const char* name;
    const char* make; // a shell command run in the data folder; $F is the file's name
    const char* saying;
};

} // namespace

TEST_F(PlayerFolder, SettingsOrASaveThatAreNoFileAreSetAsideAndTheGameGoesOn) {
    const Hostile kinds[] = {
        {"a named pipe", "mkfifo $F", "not a regular file"},
        {"a link to /dev/zero", "ln -s /dev/zero $F", "not a regular file"},
        {"a folder", "mkdir $F", "folder"},
        {"huge", "truncate -s 2G $F", "bytes"},
    };
    for (const char* name : {"pebblix_prefs.txt", "pebblix_save.dat"}) {
        for (const Hostile& kind : kinds) {
            // Clears the fixture's files and the previous case's .bak, so that a .bak found below
            // was made by this run.
            fs::remove_all(data);
            fs::create_directories(data);
            std::string what = std::string(name) + " as " + kind.name;
            ASSERT_EQ(
                runCommand("cd " + data.string() + " && F=" + name + " && " + kind.make).exitCode,
                0)
                << what;
            // A game that blocked on the pipe or read /dev/zero without end would be stopped after
            // 60 seconds with code 124, failing the exit check instead of hanging the tests.
            GameRun run = runCommand("timeout -k 5 60 " + std::string(PEBBLIX_GAME) +
                                     " --headless --frames 5 --data-dir " + data.string());
            EXPECT_EQ(run.exitCode, 0) << what << ": " << run.said;
            EXPECT_NE(run.said.find(kind.saying), std::string::npos) << what << ": " << run.said;
            EXPECT_NE(run.said.find(std::string(name) + ".bak"), std::string::npos)
                << what << ": says where it was kept: " << run.said;
            // symlink_status looks at the entry itself. Following it would ask about /dev/zero
            // rather than about the link that was set aside.
            EXPECT_TRUE(fs::exists(fs::symlink_status(data / (std::string(name) + ".bak"))))
                << what << " is kept aside, not deleted";
        }
    }
}

TEST_F(PlayerFolder, AnOutputOntoAFileInUseIsRefusedBeforeAnythingIsWritten) {
    scratch.write("hand.replay", solvingReplay());
    // Gives the last good copy real bytes, so a recording written over it would show in files().
    scratch.write("data/pebblix_save.last-good.dat", "kept");
    const auto before = files();
    const std::string replay = (scratch / "hand.replay").string();
    // The cases cover the player's three files, one of them spelled with an extra "." so that
    // comparing path text is not enough, then two outputs sharing one file, and a target that is
    // not a regular file.
    const std::string cases[] = {
        "--record " + (data / "pebblix_save.dat").string(),
        "--record " + (data / "pebblix_prefs.txt").string(),
        "--record " + (data / "pebblix_save.last-good.dat").string(),
        "--screenshot " + (data / "pebblix_save.dat").string(),
        "--screenshot " + (data / "." / "pebblix_prefs.txt").string(),
        "--record " + (scratch / "out.replay").string() + " --screenshot " +
            (scratch / "out.replay").string(),
        "--record /dev/null",
    };
    for (const std::string& arguments : cases) {
        GameRun run = game("--frames 5 " + arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments << ": " << run.said;
        EXPECT_NE(run.said.find("nothing was written"), std::string::npos)
            << arguments << ": " << run.said;
        EXPECT_EQ(files(), before) << arguments;
    }
    // Here the screenshot is aimed at the very replay being played. That file lies outside data,
    // so its bytes are compared separately below.
    EXPECT_EQ(runCommand(std::string(PEBBLIX_GAME) + " --headless --data-dir " +
                         (scratch / "other").string() + " --replay " + replay + " --screenshot " +
                         replay)
                  .exitCode,
              2)
        << "the replay being played";
    EXPECT_EQ(scratch.read("hand.replay"), solvingReplay());
}

// Ignoring XFSZ matters: an ignored signal stays ignored in the program the shell starts, so a
// write past the limit fails with an error the game can report instead of killing it.
TEST_F(PlayerFolder, ARunWhoseSolveCouldNotBeSavedEndsInFailure) {
    scratch.write("hand.replay", solvingReplay());
    // A file size limit of 512 bytes: the settings fit, the save does not, as on a full disk.
    GameRun run = runCommand("trap '' XFSZ; ulimit -f 1; " + std::string(PEBBLIX_GAME) +
                             " --headless --data-dir " + (scratch / "full").string() +
                             " --replay " + (scratch / "hand.replay").string());
    // A lost save gives 1, apart from the 2 that the refused command lines above give.
    EXPECT_EQ(run.exitCode, 1) << run.said;
    EXPECT_NE(run.said.find("could not be saved"), std::string::npos) << run.said;
}
