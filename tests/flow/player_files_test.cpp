// What a run of the game does to the player's folder: trying something out leaves it exactly as
// it was, a bad level number is refused before anything is touched, and a write that was killed
// mid-way leaves nothing behind for long.
#include "save_test_support.h"

#include "engine/content/PrefsStore.h"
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

struct GameRun {
    int exitCode = -1;
    std::string said; // stdout and stderr
};

struct PlayerFolder : ::testing::Test {
    savetest::ScratchFolder scratch;
    fs::path data = scratch / "data";

    PlayerFolder() {
        // Mesa's shader cache and the picture cache stay out of the real home folder.
        ::setenv("MESA_SHADER_CACHE_DIR", (scratch / "mesa").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (scratch / "cache").c_str(), 1);
        scratch.write("data/pebblix_prefs.txt",
                      "pebblix-prefs 1\r\nint cl = 2\r\nfloat musicVolume = 0.5\r\n");
        scratch.write("data/pebblix_save.dat", "not a save file, and not to be moved");
    }

    GameRun game(const std::string& arguments) const {
        std::string command = std::string(PEBBLIX_GAME) + " --headless --data-dir " +
                              data.string() + " " + arguments + " 2>&1";
        GameRun run;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return run;
        char buffer[4096];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.said.append(buffer, n);
        run.exitCode = WEXITSTATUS(pclose(pipe));
        return run;
    }

    // Every file in the player's folder with its bytes.
    std::map<std::string, std::string> files() const {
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
    for (const std::string& arguments :
         {"--frames 40 --level-file " + level, std::string("--frames 20 --demo")}) {
        GameRun run = game(arguments);
        EXPECT_EQ(run.exitCode, 0) << arguments << "\n" << run.said;
        EXPECT_EQ(files(), before) << arguments << ": no current level, settings or results";
    }
}

TEST_F(PlayerFolder, ALevelThatDoesNotShipIsRefusedBeforeAnythingIsTouched) {
    int highest = 0;
    for (auto& file : pebblix::listLevelFiles(fs::path(PEBBLIX_SOURCE_DIR) / "content/levels"))
        highest = std::max(highest, std::atoi(file.stem().string().substr(5).c_str()));
    if (highest >= 120) GTEST_SKIP() << "every level ships; the option's own range refuses 121";
    const auto before = files();
    GameRun run = game("--frames 5 --level " + std::to_string(highest + 1));
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.said.find("there is no such level; levels 1 to " + std::to_string(highest) +
                            " can be played"),
              std::string::npos)
        << run.said;
    EXPECT_EQ(files(), before);
}

TEST_F(PlayerFolder, WritesKilledMidWayLeaveNoTemporaryFilesAfterTheNextStart) {
    scratch.write("data/pebblix_save.dat", ""); // an empty save: set aside, as any damaged one
    scratch.write("data/.pebblix_save.dat.tmp-a1B2c3", "half a save");
    scratch.write("data/.pebblix_prefs.txt.tmp-Zz9y8X", "half the settings");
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

} // namespace
