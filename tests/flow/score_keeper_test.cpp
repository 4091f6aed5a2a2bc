// ScoreKeeper: the level table, the best-result rule, unlocking, and the save file it keeps.
#include "../support/FileSizeLimit.h"
#include "save_test_support.h"

#include "engine/content/DataFolder.h"
#include "engine/content/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "flow/PlayerData.h"
#include "flow/ScoreKeeper.h"
#include "level/LevelController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using flow::PlayerData;
using flow::ScoreKeeper;
using Scores = std::vector<std::int32_t>;

namespace {

// The path is relative to the scratch folder, not the working directory. Its "data" part must
// match the folder given to DataFolder below, so that the keeper and the test helpers touch the
// same file on disk.
const std::string SAVE = "data/pebblix_save.dat";

// The order of the members matters. The folder takes its path from dir, so dir comes first, and
// the world holds plain pointers to resources and folder, so it is declared last and destroyed
// before them.
struct ScoreKeeperTest : ::testing::Test {
    savetest::ScratchFolder dir;
    engine::DataFolder folder{dir / "data"}; // made by the first save
    engine::Resources resources;
    engine::World world;

    ScoreKeeperTest() {
        world.setResources(&resources);
        world.setDataFolder(&folder);
    }

    // Registers a template whose only component is a LevelController carrying the ideal count. The
    // "Levels/" prefix belongs to the resource name only; the keeper is asked with the bare name,
    // such as "Level001".
    void addLevel(const std::string& name, std::int32_t idealMoves) {
        auto root = std::make_unique<engine::SceneObject>(name);
        root->add<level::LevelController>().idealMoveNumber = idealMoves;
        resources.addTemplate("Levels/" + name, std::move(root));
    }

    // A keeper created the way the start-up scene makes one.
    ScoreKeeper& makeKeeper(std::int32_t maxSize = 132) {
        // maxSize has to be set before adopt, because the tests read a table of that size as soon
        // as adopt returns. The world takes ownership of the object, so the reference lasts only
        // as long as the world keeps it.
        auto holder = std::make_unique<engine::SceneObject>("_MainGameController");
        holder->add<ScoreKeeper>().maxSize = maxSize;
        return *world.adopt(std::move(holder)).get<ScoreKeeper>();
    }

    // Puts a well-formed file in place without going through a keeper, so none of the keeper's own
    // rules shape the values written.
    void writeSave(const Scores& values) {
        PlayerData data;
        data.score = values;
        dir.write(SAVE, data.toBytes());
    }
    // Reads the file itself rather than asking a keeper, so a value that reached only the table in
    // memory does not pass as saved. An unreadable file fails the test here and then yields an
    // empty list.
    Scores saved() const {
        std::string error;
        auto data = PlayerData::readFile(dir / SAVE, &error);
        EXPECT_TRUE(data) << error;
        return data ? data->score : Scores{};
    }
    // Searches the fixture's own world only. Tests that start a second World have to look through
    // that world's log instead.
    bool loggedError(const std::string& part) {
        for (auto& line : world.log().lines())
            if (line.isError && line.text.find(part) != std::string::npos) return true;
        return false;
    }
};

// Builds an expected table: index 0 open, the rest locked, then the given pairs laid over it.
// Indexes are one below the level number, so lockedBut(3, {{1, 4}}) gives {0, 4, -1}, with
// Level002 solved in 4 moves. The size must be at least 1 and each index below it, as nothing is
// checked here.
Scores lockedBut(std::size_t size,
                 std::initializer_list<std::pair<std::size_t, std::int32_t>> set) {
    Scores values(size, -1);
    values[0] = 0;
    for (auto [i, v] : set) values[i] = v;
    return values;
}

} // namespace

TEST_F(ScoreKeeperTest, AFreshStartOpensLevelOneOnly) {
    addLevel("Level001", 7);
    ScoreKeeper& keeper = makeKeeper();

    // In the table 0 means open but unsolved, -1 means locked, and a positive number is the best
    // move count so far.
    EXPECT_EQ(keeper.getScore("Level001"), 0);
    EXPECT_EQ(keeper.getScore("Level002"), -1);
    EXPECT_EQ(keeper.getRecentLevel(), 1);
    EXPECT_EQ(keeper.getIdealAsInt("Level001"), 7);
    EXPECT_TRUE(world.log().contains(folder.path().string()));
    EXPECT_EQ(keeper.saveFile(), folder.path().string() + "/pebblix_save.dat");
    EXPECT_FALSE(dir.has(SAVE)) << "reading must not write";
    // The table's length comes from maxSize, not from the templates: one level is registered here,
    // yet there are 132 names. Numbers are padded to three digits and start at 1, so index 9 is
    // Level010.
    ASSERT_EQ(keeper.lvlName.size(), 132u);
    EXPECT_EQ(keeper.lvlName[0], "Level001");
    EXPECT_EQ(keeper.lvlName[9], "Level010");
    EXPECT_EQ(keeper.lvlName[99], "Level100");
    EXPECT_EQ(keeper.lvlName[131], "Level132");
}

// Building a level is costly: a start reads none, and asking for one's ideal count builds only it.
TEST_F(ScoreKeeperTest, OnlyTheLevelAskedForIsBuilt) {
    // Each build leaves its name here, so the list shows both which levels were built and how
    // often.
    std::vector<std::string> built;
    for (const char* name : {"Level001", "Level002", "Level003"})
        resources.addTemplateSource("Levels/" + std::string(name), [&built, name] {
            built.push_back(name);
            auto root = std::make_unique<engine::SceneObject>(name);
            root->add<level::LevelController>().idealMoveNumber = 12;
            return root;
        });
    ScoreKeeper& keeper = makeKeeper();
    EXPECT_TRUE(built.empty());
    EXPECT_EQ(keeper.getIdealAsInt("Level002"), 12);
    // The second question must be answered without another build, or the list below would hold
    // Level002 twice.
    EXPECT_EQ(keeper.getIdealAsInt("Level002"), 12);
    EXPECT_EQ(built, std::vector<std::string>{"Level002"});
}

TEST_F(ScoreKeeperTest, NamesAreLookedUpExactly) {
    addLevel("Level001", 7);
    addLevel("Level120", 31);
    ScoreKeeper& keeper = makeKeeper();
    // Three outcomes are kept apart. A name in the table with a template gives its ideal count;
    // Level002 is in the table but has no template, which gives 0; a name outside the table gives
    // 999 and reads as locked. Letter case and padding count, so "level001" and "Level1" are
    // unknown names.
    struct {
        const char* name;
        std::int32_t score;
        std::int32_t ideal;
    } cases[] = {
        {"Level001", 0, 7},    {"Level120", -1, 31}, {"Level002", -1, 0}, {"Level133", -1, 999},
        {"level001", -1, 999}, {"Level1", -1, 999},  {"", -1, 999},
    };
    for (auto& c : cases) {
        EXPECT_EQ(keeper.getScore(c.name), c.score) << c.name;
        EXPECT_EQ(keeper.getIdealAsInt(c.name), c.ideal) << c.name;
        EXPECT_EQ(keeper.getIdeal(c.name), std::to_string(c.ideal)) << c.name;
    }
}

TEST_F(ScoreKeeperTest, OnlyABetterResultReplacesTheStoredOne) {
    ScoreKeeper& keeper = makeKeeper();
    // Fewer moves are better. The first 14 replaces 0 because 0 is not a result, 12 then beats 14,
    // 15 leaves the 12 alone, and an equal 12 changes nothing.
    struct {
        std::int32_t moves;
        std::int32_t kept;
    } solves[] = {{14, 14}, {12, 12}, {15, 12}, {12, 12}};
    for (auto& s : solves) {
        keeper.SaveScore("Level001", s.moves);
        EXPECT_EQ(keeper.getScore("Level001"), s.kept) << "after " << s.moves;
        EXPECT_EQ(keeper.getScore("Level002"), 0) << "the next level opens";
        // The whole file is compared after each solve, so a write to some other entry would fail
        // too.
        EXPECT_EQ(saved(), lockedBut(132, {{0, s.kept}, {1, 0}})) << "after " << s.moves;
    }
    // Level002 counts as the recent level as soon as it opens; it has not been solved.
    EXPECT_EQ(keeper.getRecentLevel(), 2);
}

TEST_F(ScoreKeeperTest, ALockedLevelRecordsNothingAndOpensNothing) {
    ScoreKeeper& keeper = makeKeeper();
    // Level005 is index 4, still at -1. Neither its own entry nor index 5, the level after it, may
    // change.
    keeper.SaveScore("Level005", 9);
    EXPECT_EQ(keeper.score, lockedBut(132, {}));
    EXPECT_EQ(saved(), lockedBut(132, {})) << "the file is written in every case";
}

TEST_F(ScoreKeeperTest, SolvingTheLastEntryOpensNothingBeyondIt) {
    ScoreKeeper& keeper = makeKeeper(120);
    // Index 119 is Level120, the last of 120 entries. It has to be opened first, since a locked
    // level records nothing.
    keeper.UnlockLevels(Scores{119});
    keeper.SaveScore("Level120", 40);
    // The next level would be index 120, one past the end. The table must neither grow nor be
    // written there.
    EXPECT_EQ(keeper.score, lockedBut(120, {{119, 40}}));
    EXPECT_EQ(saved(), keeper.score);
}

TEST_F(ScoreKeeperTest, UnlockingSaysWhetherALockedLevelOpened) {
    ScoreKeeper& keeper = makeKeeper();
    // Opened directly in memory, so that the call below meets one locked entry and one already
    // open. Opening a single entry is enough for it to return true.
    keeper.score[10] = 0;
    EXPECT_TRUE(keeper.UnlockLevels(Scores{9, 10}));
    EXPECT_EQ(keeper.score, lockedBut(132, {{9, 0}, {10, 0}}));
    EXPECT_EQ(saved(), keeper.score);

    // With the file gone, saved() can only succeed if the second call writes it again.
    std::filesystem::remove(dir / SAVE);
    EXPECT_FALSE(keeper.UnlockLevels(Scores{9, 10}));
    EXPECT_EQ(saved(), keeper.score) << "the file is written even when nothing opened";

    // An index outside the table is content's fault; it is reported, not followed.
    EXPECT_FALSE(keeper.UnlockLevels(Scores{-1, 132}));
    // The valid indexes are 0 to 131, so 132 is the first one past the end.
    EXPECT_TRUE(loggedError("no table entry 132"));
}

TEST_F(ScoreKeeperTest, ClearingProgressIsWhatTheFileHoldsAfterwards) {
    ScoreKeeper& keeper = makeKeeper();
    keeper.SaveScore("Level001", 3);
    keeper.UnlockLevels(Scores{20, 30});
    // This has to undo three things at once: the result of Level001, the Level002 it opened, and
    // the entries 20 and 30. Level001 itself stays open, because index 0 goes back to 0 and not to
    // -1.
    keeper.ClearData();
    EXPECT_EQ(saved(), lockedBut(132, {}));

    // A second world with its own keeper shares only the folder and the resources with the first,
    // so its table has to come from disk.
    engine::World later; // the next run
    later.setResources(&resources);
    later.setDataFolder(&folder);
    auto holder = std::make_unique<engine::SceneObject>("_MainGameController");
    // maxSize is left alone here, so the comparison also holds the default table to 132 entries.
    holder->add<ScoreKeeper>();
    EXPECT_EQ(later.adopt(std::move(holder)).get<ScoreKeeper>()->score, lockedBut(132, {}));
}

TEST_F(ScoreKeeperTest, ReadsWhatTheFileHoldsForTheTableItHas) {
    // Every third entry is locked and the others equal their index: 0, 1, -1, 3, 4, -1 and so on.
    // A value shifted by one place would therefore show. The 12 entries added after index 119 hold
    // 77, which appears nowhere in a table of 120 except at index 77.
    Scores first120;
    for (std::int32_t i = 0; i < 120; ++i) first120.push_back(i % 3 == 2 ? -1 : i);
    Scores of132 = first120;
    of132.resize(132, 77);
    // Reading cuts the file to the table's size, fills missing entries with -1, raises anything
    // below -1 to -1, and opens index 0 if it was locked. With a size of 3, {-1, 5} becomes {0, 5,
    // -1}.
    struct {
        const char* what;
        Scores file;
        std::int32_t maxSize;
        Scores table;
    } cases[] = {
        {"a 132-entry file read with a table of 120", of132, 120, first120},
        {"a shorter file fills what it has", {0, 14, 0}, 132, lockedBut(132, {{1, 14}, {2, 0}})},
        {"level 1 saved locked reads as open", {-1, 5}, 3, {0, 5, -1}},
        {"values below -1 read as locked", {4, -7}, 2, {4, -1}},
        {"an empty array keeps the defaults", {}, 2, {0, -1}},
    };
    for (auto& c : cases) {
        writeSave(c.file);
        // Each case gets a new world, since it is the keeper's start-up that reads the file.
        engine::World run;
        run.setResources(&resources);
        run.setDataFolder(&folder);
        auto holder = std::make_unique<engine::SceneObject>("_MainGameController");
        holder->add<ScoreKeeper>().maxSize = c.maxSize;
        ScoreKeeper& keeper = *run.adopt(std::move(holder)).get<ScoreKeeper>();
        EXPECT_EQ(keeper.score, c.table) << c.what;
        EXPECT_FALSE(dir.has(SAVE + ".bak")) << c.what << ": a readable file stays in place";
        keeper.Save();
        // Values beyond the table are another table's levels: written back as they were.
        Scores expected = c.table;
        // For the 132-entry file and a table of 120, the expected file is the 120 table values
        // followed by the twelve 77s. A file shorter than the table adds nothing here and is
        // written back at the table's full size.
        if (c.file.size() > expected.size())
            expected.insert(expected.end(), c.file.begin() + c.maxSize, c.file.end());
        EXPECT_EQ(saved(), expected) << c.what;
    }
}

TEST_F(ScoreKeeperTest, ALockedFirstLevelIsWrittenOpenWithoutChangingTheTable) {
    ScoreKeeper& keeper = makeKeeper(3);
    // Set after start-up, because reading would have opened index 0 by itself. Only Save is left
    // to put it right, and it does so in what it writes, not in the table.
    keeper.score = {-1, 4, -1};
    ASSERT_TRUE(keeper.Save());
    EXPECT_EQ(saved(), (Scores{0, 4, -1}));
    EXPECT_EQ(keeper.score[0], -1);
}

TEST_F(ScoreKeeperTest, ADamagedFileIsKeptAsideWithItsBytesIntact) {
    PlayerData valid(132);
    std::string good = valid.toBytes();
    // The damage comes in different kinds. "PlayerDatb" is as long as the name it replaces, so
    // nothing but the class name differs from a good file, and the last case is the smallest size
    // over the limit.
    struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() - 5)},
        {"text", "not a save file\n"},
        {"another class", std::string(good).replace(good.find("PlayerData"), 10, "PlayerDatb")},
        {"too large", std::string(PlayerData::MAX_FILE_BYTES + 1, '\0')},
    };
    for (auto& c : cases) {
        // Emptying the folder keeps the cases apart. A .bak.1 left by the case before would push
        // this copy to another name, and the last good copy from that case's save would be
        // restored instead of the default table.
        std::filesystem::remove_all(dir / "data");
        dir.write(SAVE, "earlier copy");
        dir.write(SAVE + ".bak", "earlier copy"); // an older copy set aside must survive too
        dir.write(SAVE, c.bytes);
        world.log().clear();

        engine::World run;
        run.setResources(&resources);
        run.setDataFolder(&folder);
        auto holder = std::make_unique<engine::SceneObject>("_MainGameController");
        holder->add<ScoreKeeper>();
        ScoreKeeper& keeper = *run.adopt(std::move(holder)).get<ScoreKeeper>();

        EXPECT_EQ(keeper.score, lockedBut(132, {})) << c.what;
        // The name .bak is already taken by the older copy, so the damaged file must go to .bak.1
        // and leave the older one as it was.
        EXPECT_EQ(dir.read(SAVE + ".bak.1"), c.bytes) << c.what;
        EXPECT_EQ(dir.read(SAVE + ".bak"), "earlier copy") << c.what;
        bool said = false;
        // The message lands in the log of the world that started this keeper, which is why
        // loggedError, bound to the fixture's world, is not used.
        for (auto& line : run.log().lines())
            said |= line.isError && line.text.find("kept as") != std::string::npos &&
                    line.text.find(".bak.1") != std::string::npos;
        EXPECT_TRUE(said) << c.what;

        // Setting the damaged file aside must leave the keeper able to save: a solve now creates a
        // new file holding 8 for Level001 and an open Level002.
        keeper.SaveScore("Level001", 8);
        EXPECT_EQ(saved(), lockedBut(132, {{0, 8}, {1, 0}})) << c.what;
        EXPECT_EQ(dir.read(SAVE + ".bak.1"), c.bytes) << c.what << ": untouched by the save";
    }
}

TEST_F(ScoreKeeperTest, AFailedWriteKeepsTheEarlierFileAndTheGameGoesOn) {
    ScoreKeeper& keeper = makeKeeper();
    keeper.SaveScore("Level001", 20);
    // Kept as raw bytes, so that a file cut short or rewritten in part by the failed save would
    // differ.
    const std::string before = dir.read(SAVE);

    // A file size limit below one save file makes the write fail, as a full disk would.
    bool written;
    {
        // The limit lasts only for this block. The expectations and the later Save run after it is
        // lifted.
        testsupport::FileSizeLimit limit(64);
        ASSERT_TRUE(limit.applied());
        // The table takes the better 10 although the write fails, so memory and file differ until
        // the next save that works.
        keeper.SaveScore("Level001", 10);
        written = keeper.Save();
    }

    EXPECT_FALSE(written);
    EXPECT_TRUE(loggedError("could not be saved"));
    EXPECT_EQ(dir.read(SAVE), before);
    EXPECT_EQ(keeper.getScore("Level001"), 10) << "the table goes on";
    // No new solve is needed: the next good write brings the file level with the table.
    ASSERT_TRUE(keeper.Save());
    EXPECT_EQ(saved()[0], 10);
}

TEST_F(ScoreKeeperTest, WithoutADataFolderProgressLivesInMemory) {
    const engine::DataFolder unresolved{""}; // no --data-dir, no HOME
    // A missing folder and a folder without a path must behave alike: results count in memory,
    // Save returns false and no file name is given.
    for (const engine::DataFolder* given :
         {static_cast<const engine::DataFolder*>(nullptr), &unresolved}) {
        world.setDataFolder(given);
        // Cleared each round, so the error found below was logged for this kind of folder and not
        // for the one before.
        world.log().clear();
        ScoreKeeper& keeper = makeKeeper();
        keeper.SaveScore("Level001", 5);
        EXPECT_EQ(keeper.getScore("Level001"), 5);
        EXPECT_FALSE(keeper.Save());
        EXPECT_TRUE(loggedError("no data folder"));
        EXPECT_TRUE(keeper.saveFile().empty());
        EXPECT_FALSE(dir.has("data"));
    }
}

TEST_F(ScoreKeeperTest, ASaveWhoseEndIsDamagedKeepsItsResultsAndACopy) {
    PlayerData held;
    // Solved, solved, open, then locked. These values all have to be read back although the end of
    // the file is wrong, unlike in the test of damaged files, where the table falls back to its
    // defaults.
    held.score = lockedBut(132, {{0, 6}, {1, 9}, {2, 0}});
    const std::string whole = held.toBytes();
    struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"the last byte missing", whole.substr(0, whole.size() - 1)},
        {"a wrong closing record", whole.substr(0, whole.size() - 1) + '\x0c'},
        {"bytes after the end", whole + "tail"},
    };
    for (auto& c : cases) {
        // Without this the .bak of the case before would still be there, and the copy would get a
        // different name from the one checked below.
        std::filesystem::remove_all(dir / "data");
        dir.write(SAVE, c.bytes);
        engine::World run;
        run.setResources(&resources);
        run.setDataFolder(&folder);
        auto holder = std::make_unique<engine::SceneObject>("_MainGameController");
        holder->add<ScoreKeeper>();
        ScoreKeeper& keeper = *run.adopt(std::move(holder)).get<ScoreKeeper>();

        EXPECT_EQ(keeper.score, held.score) << c.what;
        EXPECT_EQ(dir.read(SAVE + ".bak"), c.bytes) << c.what << ": the damaged file is kept";
        // An exact comparison works because the recovered table has the same 132 entries as held,
        // so writing it again gives the same bytes.
        EXPECT_EQ(dir.read(SAVE), whole) << c.what << ": a whole file is put in its place";
        ASSERT_NE(keeper.pendingNotice(), nullptr) << c.what;
        EXPECT_NE(keeper.pendingNotice()->find("recovered"), std::string::npos) << c.what;
        EXPECT_NE(keeper.pendingNotice()->find(SAVE + ".bak"), std::string::npos) << c.what;
    }
}

TEST_F(ScoreKeeperTest, SaveTroubleReachesThePlayerOnceUntilItClears) {
    dir.write(SAVE, "not a save file");
    ScoreKeeper& keeper = makeKeeper();
    ASSERT_NE(keeper.pendingNotice(), nullptr);
    EXPECT_NE(keeper.pendingNotice()->find("could not be read"), std::string::npos);
    EXPECT_NE(keeper.pendingNotice()->find(SAVE + ".bak"), std::string::npos)
        << "the player is told where the damaged file was kept";
    // The start-up notice has to go first, or the check after the failed saves could not tell
    // which trouble is being reported.
    keeper.dismissNotice();
    EXPECT_EQ(keeper.pendingNotice(), nullptr);

    {
        testsupport::FileSizeLimit limit(64);
        ASSERT_TRUE(limit.applied());
        // This call and the next each try one write and fail, which makes failedSaves 2. Both
        // share a single notice, so one dismissal is enough.
        keeper.SaveScore("Level001", 10);
        keeper.UnlockLevels(Scores{4});
    }
    EXPECT_EQ(keeper.failedSaves(), 2);
    ASSERT_NE(keeper.pendingNotice(), nullptr);
    EXPECT_NE(keeper.pendingNotice()->find("could not be saved"), std::string::npos);
    keeper.dismissNotice();
    EXPECT_EQ(keeper.pendingNotice(), nullptr) << "two failed writes in a row are told once";

    // A write that works ends the run of failures; without it the next failure would belong to the
    // trouble already dismissed.
    ASSERT_TRUE(keeper.Save());
    {
        testsupport::FileSizeLimit limit(64);
        keeper.Save();
    }
    EXPECT_NE(keeper.pendingNotice(), nullptr) << "a failure after a good write is news again";
}

TEST(ScoreKeeperBestOf, ASolveBeatsAnOpenLevelWhichBeatsALockedOne) {
    // Neither a plain minimum nor a plain maximum would do: for 0 and 7 the smaller number is only
    // an open level, while for 9 and 7 the smaller is the better solve. Each pair is tried in both
    // orders, so the order of the arguments must not matter.
    struct {
        std::int32_t a, b, best;
    } cases[] = {{-1, -1, -1}, {-1, 0, 0}, {0, 7, 7}, {-1, 7, 7}, {9, 7, 7}, {7, 7, 7}};
    for (auto& c : cases) {
        EXPECT_EQ(ScoreKeeper::bestOf(c.a, c.b), c.best) << c.a << " and " << c.b;
        EXPECT_EQ(ScoreKeeper::bestOf(c.b, c.a), c.best) << c.b << " and " << c.a;
    }
}

// --- two games on one data folder ---------------------------------------------------------

namespace {

// Runs `body` in a child process, as a second game would; its exit code, or -1.
int inAnotherProcess(const std::function<int()>& body) {
    // The child works on a copy of this process's memory, so it shares only the disk and its exit
    // code with the test. It leaves through _exit, which skips the fixture's destructors and the
    // exit handlers that belong to the parent.
    pid_t child = ::fork();
    if (child == 0) ::_exit(body());
    int status = 0;
    // A failed fork, a failed wait and a child ended by a signal all give -1, which no exit code
    // can equal.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

} // namespace

TEST_F(ScoreKeeperTest, TwoGamesOnOneFolderKeepBothResults) {
    writeSave(lockedBut(132, {{0, 5}, {1, 0}}));
    ScoreKeeper& first = makeKeeper(); // the first game started before the second saved

    // An expectation that failed inside the child would not reach this process's test result, so
    // the child reports through its exit code: 0 if no save failed.
    int second = inAnotherProcess([&] {
        engine::World run;
        run.setResources(&resources);
        run.setDataFolder(&folder);
        auto holder = std::make_unique<engine::SceneObject>("_MainGameController");
        holder->add<ScoreKeeper>();
        ScoreKeeper& keeper = *run.adopt(std::move(holder)).get<ScoreKeeper>();
        keeper.SaveScore("Level002", 7);
        return keeper.failedSaves() == 0 ? 0 : 1;
    });
    ASSERT_EQ(second, 0);
    EXPECT_EQ(saved(), lockedBut(132, {{0, 5}, {1, 7}, {2, 0}}));

    // The first game still holds 0 for Level002. Writing its table as it stands would lose the 7,
    // so saving has to merge with what the file holds now: 3 beats 5, and 7 beats 0.
    first.SaveScore("Level001", 3);
    EXPECT_EQ(saved(), lockedBut(132, {{0, 3}, {1, 7}, {2, 0}})) << "the second game's solve stays";
    EXPECT_EQ(first.getScore("Level002"), 7) << "and the first game now knows of it";

    // Clearing progress is the player's wish: what the other game saved is not merged back.
    first.ClearData();
    EXPECT_EQ(saved(), lockedBut(132, {}));
}

TEST_F(ScoreKeeperTest, GamesSavingAtOnceTakeTurns) {
    constexpr int GAMES = 6;
    Scores open(132, -1);
    // Each game solves its own level, so all six must be open from the start; a locked one would
    // record nothing.
    for (int i = 0; i < GAMES; ++i) open[static_cast<std::size_t>(i)] = 0;
    writeSave(open);
    // Every game has read the file before any of them writes; then all write at once.
    int gate[2];
    // Nothing is ever written to this pipe. A read on it blocks while a write end is open and
    // returns 0 once the last one is closed. Each child inherits a copy of gate[1] and has to
    // close it, or its own read would wait forever.
    ASSERT_EQ(::pipe(gate), 0);
    std::vector<pid_t> games;
    for (int i = 0; i < GAMES; ++i) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(gate[1]);
            engine::World run;
            run.setResources(&resources);
            run.setDataFolder(&folder);
            auto holder = std::make_unique<engine::SceneObject>("_MainGameController");
            holder->add<ScoreKeeper>();
            ScoreKeeper& keeper = *run.adopt(std::move(holder)).get<ScoreKeeper>();
            char go;
            while (::read(gate[0], &go, 1) > 0) {
            }
            // Each round is one move better than the last, so each save has something new to
            // store. Game 0 goes from 50 down to 31 and game 5 from 45 down to 26. The name has
            // room for one digit only, so GAMES must stay below 10.
            for (int round = 0; round < 20; ++round)
                keeper.SaveScore("Level00" + std::to_string(i + 1), 50 - round - i);
            ::_exit(keeper.failedSaves() == 0 ? 0 : 1);
        }
        games.push_back(child);
    }
    ::close(gate[0]);
    ::close(gate[1]); // opens the gate
    for (pid_t game : games) {
        int status = 0;
        ASSERT_EQ(::waitpid(game, &status, 0), game);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    Scores file = saved();
    // A save written over by another game's older table would leave one of these entries above its
    // final value, or at 0.
    for (int i = 0; i < GAMES; ++i)
        EXPECT_EQ(file[static_cast<std::size_t>(i)], 50 - 19 - i) << "level " << i + 1;
    EXPECT_EQ(dir.names(), std::vector<std::string>{"data"});
    std::vector<std::string> inData;
    for (auto& entry : std::filesystem::directory_iterator(dir / "data"))
        inData.push_back(entry.path().filename().string());
    // The directory iterator promises no order, so the names are sorted before they are compared.
    std::sort(inData.begin(), inData.end());
    EXPECT_EQ(inData, (std::vector<std::string>{"pebblix_save.dat", "pebblix_save.last-good.dat"}))
        << "the save and its last good copy; no other copies, no leftovers";
}

TEST_F(ScoreKeeperTest, AClearedProgressStaysClearedWhenAnotherGameSaves) {
    writeSave(lockedBut(132, {{0, 5}, {1, 7}, {2, 0}}));
    // This keeper holds 5, 7 and 0 in memory from here on, while the file is cleared behind its
    // back.
    ScoreKeeper& first = makeKeeper(); // open since before the clear, holding the old results

    int second = inAnotherProcess([&] {
        engine::World run;
        run.setResources(&resources);
        run.setDataFolder(&folder);
        auto holder = std::make_unique<engine::SceneObject>("_MainGameController");
        holder->add<ScoreKeeper>();
        run.adopt(std::move(holder)).get<ScoreKeeper>()->ClearData();
        return 0;
    });
    ASSERT_EQ(second, 0);
    ASSERT_EQ(saved(), lockedBut(132, {}));

    // The first game's own solve after the clear is kept; what it held from before is not.
    first.SaveScore("Level001", 3);
    // Taking the better value of file and memory would bring the old 7 for Level002 back, so the
    // save has to notice the clear and drop what was held before it. Level002 is at 0 only because
    // the new solve of Level001 opens it.
    EXPECT_EQ(saved(), lockedBut(132, {{0, 3}, {1, 0}}));
    EXPECT_EQ(first.getScore("Level002"), 0) << "the first game now knows of the clear";
    EXPECT_EQ(first.getScore("Level003"), -1);
}

TEST_F(ScoreKeeperTest, AResultSavedWhileStartUpRepairsTheSaveIsKept) {
    PlayerData held;
    held.score = lockedBut(132, {{0, 6}, {1, 0}});
    const std::string whole = held.toBytes();
    // The values can still be read, so start-up recovers them and puts a whole file in place,
    // which is the step the hook below interrupts.
    dir.write(SAVE, whole.substr(0, whole.size() - 1)); // only the last byte damaged
    // Another game solves level 2 just as this one is about to put a whole file in place; it
    // waits its turn (at most a moment here) rather than being written over.
    pid_t other = -1;
    ScoreKeeper::beforeStartupRepair = [&] {
        other = ::fork();
        if (other == 0) {
            // The folder's lock came along with the fork; only the parent may hold it.
            for (int fd = 3; fd < 256; ++fd) ::close(fd);
            engine::World run;
            run.setResources(&resources);
            run.setDataFolder(&folder);
            auto holder = std::make_unique<engine::SceneObject>("_MainGameController");
            holder->add<ScoreKeeper>();
            ScoreKeeper& keeper = *run.adopt(std::move(holder)).get<ScoreKeeper>();
            keeper.SaveScore("Level002", 9);
            ::_exit(keeper.failedSaves() == 0 ? 0 : 1);
        }
        // The wait is limited to 50 turns of 10 ms, about half a second. The other game may itself
        // be waiting for this one to finish its repair, so waiting here without a limit could hang
        // both.
        for (int waited = 0; waited < 50 && ::waitpid(other, nullptr, WNOHANG) == 0; ++waited)
            ::usleep(10000);
    };
    ScoreKeeper& keeper = makeKeeper();
    // The hook is static and refers to a local variable of this test, so it must not outlive it: a
    // later keeper in this process could call it.
    ScoreKeeper::beforeStartupRepair = nullptr;
    ASSERT_GT(other, 0);
    int status = 0;
    ::waitpid(other, &status, 0);
    // This game read the file before the other one saved, so the 9 is on disk only and its own
    // table still shows what was recovered.
    EXPECT_EQ(keeper.score, held.score);
    EXPECT_EQ(saved(), lockedBut(132, {{0, 6}, {1, 9}, {2, 0}})) << "both games' results";
}

TEST_F(ScoreKeeperTest, AnUnreadableSaveIsReplacedByItsLastGoodCopy) {
    ScoreKeeper& before = makeKeeper();
    // Saved through a keeper on purpose: that also leaves the last good copy this test depends on,
    // which writing the file directly would not.
    before.SaveScore("Level001", 4);
    const Scores kept = saved();
    const std::string damaged[] = {"", "not a save file\n", std::string(64, '\xff')};
    for (const std::string& bytes : damaged) {
        // Only the .bak is removed, so that each damaged file is kept under that name. The rest of
        // the folder stays, because the last good copy has to serve all three rounds.
        std::filesystem::remove(dir / (SAVE + ".bak"));
        dir.write(SAVE, bytes);
        engine::World run;
        run.setResources(&resources);
        run.setDataFolder(&folder);
        auto holder = std::make_unique<engine::SceneObject>("_MainGameController");
        holder->add<ScoreKeeper>();
        ScoreKeeper& keeper = *run.adopt(std::move(holder)).get<ScoreKeeper>();
        EXPECT_EQ(keeper.score, kept) << "the last good save's results";
        EXPECT_EQ(dir.read(SAVE + ".bak"), bytes) << "the damaged save is kept aside";
        EXPECT_EQ(saved(), kept) << "and a whole save is put in its place";
        ASSERT_NE(keeper.pendingNotice(), nullptr);
        // The wording differs from the "could not be read" notice given when there is no good copy
        // to fall back on.
        EXPECT_NE(keeper.pendingNotice()->find("last saved whole"), std::string::npos);
    }
}
