// The end of the game: with every other level solved, solving the last one and pressing Next on
// its results runs the credits, and only the first time.
#include "../support/ScratchFolder.h"
#include "engine/content/DataFolder.h"
#include "engine/ui/UiText.h"
#include "flow/PlayerData.h"
#include "flow/ScoreKeeper.h"
#include "leveldata/LevelFile.h"
#include "solver/Solver.h"
#include "ui_test_support.h"

namespace {

const std::string RESULTS = "Canvas/Results/panel/box/";

struct LastLevel : uitest::InLevel {
    testsupport::ScratchFolder dir;
    engine::DataFolder folder{dir / "data"};

    LastLevel() {
        // Levels 1 to 119 solved, 120 open: the save a player has on reaching the last level.
        flow::PlayerData save(132);
        for (int i = 0; i < 132; ++i) save.score[static_cast<size_t>(i)] = i < 119 ? 20 : -1;
        save.score[119] = 0;
        dir.write("data/pebblix_save.dat", save.toBytes());
        world.setDataFolder(&folder);
    }

    // Plays the solver's best line for the level through the keys, one roll at a time.
    void playBestLine() {
        auto parsed = pebblix::readLevelFile(uitest::CONTENT / "levels" / "Level120.level");
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        auto best = pebblix::solve(*parsed.level);
        ASSERT_TRUE(best.moves);
        for (const std::string& token : best.moveList) {
            const engine::Key key = token == "f"   ? engine::Key::Up
                                    : token == "b" ? engine::Key::Down
                                    : token == "l" ? engine::Key::Left
                                    : token == "r" ? engine::Key::Right
                                                   : engine::Key::Tab;
            runner.tapKey(key);
            runner.step(2);
            // A move has ended once nothing has moved for a few frames in a row.
            int still = 0;
            ASSERT_TRUE(runner.stepUntil(
                [&] {
                    still = activeLevel()->isMoving ? 0 : still + 1;
                    return still > 5 || activeLevel()->didComplete;
                },
                3000));
        }
        ASSERT_TRUE(runner.stepUntil([&] { return ui().isShowingResults; }, 900));
        runner.step(2);
    }
};

TEST_F(LastLevel, SolvingItAndPressingNextRunsTheCreditsOnce) {
    if (!std::filesystem::exists(uitest::CONTENT / "levels" / "Level120.level"))
        GTEST_SKIP() << "the last level is not written yet";
    enterLevel(120);
    ASSERT_EQ(activeLevel()->object().name(), "Level120");
    EXPECT_EQ(prefs.getInt("didSeeCredits", 0), 0);
    playBestLine();
    EXPECT_EQ(ui().resultsRating->get<engine::UiText>()->text,
              level::ratingText(level::Rating::Perfect));
    EXPECT_TRUE(at(RESULTS + "worldComplete")->activeSelf()) << "the last level closes a world";

    press(RESULTS + "btnNext");
    EXPECT_TRUE(ui().isShowingCredits);
    EXPECT_EQ(prefs.getInt("didSeeCredits", 0), 1);
    press("Canvas/Credits/btnBack");
    EXPECT_FALSE(ui().isShowingCredits);

    // Solved a second time, Next opens the level select on the last page instead.
    ui().btnHideMenu();
    runner.step(2);
    ui().btnReset();
    runner.step(30);
    runner.tapKey(engine::Key::Space);
    ASSERT_TRUE(runner.stepUntil([&] { return !activeLevel()->isPaused; }, 900));
    runner.stepSeconds(1.5f);
    playBestLine();
    press(RESULTS + "btnNext");
    EXPECT_FALSE(ui().isShowingCredits);
    EXPECT_EQ(ui().currentPage, 9);

    const flow::ScoreKeeper& keeper = *world.find("_MainGameController")->get<flow::ScoreKeeper>();
    EXPECT_GT(keeper.getScore("Level120"), 0) << "the solve is kept";
}

} // namespace
