// Pictures of the title card, the HUD, the results panel, the pause menu and a tutorial on
// every screen shape from a tall phone to a 21:9 monitor, for a person to look over. Runs only when
// PEBBLIX_UI_SHOTS names a folder to write them to.
#include "flow/ScoreKeeper.h"
#include "level/LevelHint.h"
#include "platform/gl/ImageFile.h"
#include "platform/headless/OffscreenRenderer.h"
#include "ui_test_support.h"

#include <chrono>
#include <thread>

#include <cstdlib>

using uitest::InLevel;

namespace {

TEST_F(InLevel, PicturesOfTheResultsAndTheMenu) {
    const char* folder = std::getenv("PEBBLIX_UI_SHOTS");
    if (!folder) GTEST_SKIP() << "set PEBBLIX_UI_SHOTS to a folder to write the pictures";
    for (const uitest::ScreenShape& screen : uitest::SCREEN_SHAPES) {
        const int w = screen.width, h = screen.height;
        std::string error;
        platform::gl::GlRenderer::Settings settings;
        settings.levelsFolder = uitest::CONTENT / "levels";
        auto renderer = platform::OffscreenRenderer::open(w, h, std::move(settings), &error);
        if (!renderer) GTEST_SKIP() << error;
        world.setScreenSize({static_cast<float>(w), static_cast<float>(h)});
        world.setIsPhone(screen.phone);
        auto shoot = [&, n = std::string(screen.name)](const std::string& what) {
            renderer->render(world);
            std::string err;
            EXPECT_TRUE(platform::gl::ImageFile::writePng(std::filesystem::path(folder) /
                                                              (what + "-" + n + ".png"),
                                                          renderer->readFrame(), &err))
                << err;
        };
        if (!activeLevel()) enterLevel(1);
        shoot("hud");
        // The hint's three steps: the distance, the die, the way it rolls.
        auto* hint = activeLevel()->object().get<level::LevelHint>();
        ASSERT_NE(hint, nullptr);
        for (int press = 0; press < 3; ++press) {
            runner.tapKey(engine::Key::H);
            runner.step();
            // The search runs beside the frames: wait for it in real time.
            for (int wait = 0; wait < 5000 && hint->searching(); ++wait) {
                runner.step();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        runner.step(2);
        shoot("hint");
        ui().showResults(level::Rating::WellDone, false);
        runner.step(2);
        shoot("results");
        ui().btnReset();
        runner.stepUntil([&] { return !activeLevel()->isPaused; }, 900);
        runner.tapKey(engine::Key::Space);
        runner.stepUntil([&] { return !activeLevel()->isPaused; }, 900);
        runner.stepSeconds(1.5f);
        // A few results, so the level select shows its badges and a locked level.
        auto& keeper = *world.find("_MainGameController")->get<flow::ScoreKeeper>();
        keeper.score[0] = 2;
        keeper.score[1] = 4;
        keeper.score[2] = 0;
        ui().btnMenu();
        runner.stepSeconds(0.5f);
        shoot("menu");
        ui().btnToggleLevelSelect();
        runner.step(2);
        shoot("help");
        ui().btnToggleLevelSelect();
        ui().btnNextPage();
        runner.step(2);
        shoot("levels-page2");
        ui().btnPrevPage();
        ui().btnShowLevelSelect();
        runner.step(2);
        shoot("settings");
        ui().openClearDialog();
        runner.step(2);
        shoot("dialog");
        ui().closeDialog();
        ui().showCredits();
        runner.stepSeconds(19);
        shoot("credits");
        ui().hideCredits();
        ui().btnHideMenu();
        runner.stepSeconds(1);
    }
}

// A level's first moments on a fresh start: its title card over the spinning board, then, once
// the player can act, the tutorial picture of a teaching level beside the board.
void shootIntro(InLevel& t, const uitest::ScreenShape& screen, int level, const char* what) {
    const char* folder = std::getenv("PEBBLIX_UI_SHOTS");
    if (!folder) GTEST_SKIP() << "set PEBBLIX_UI_SHOTS to a folder to write the pictures";
    std::string error;
    platform::gl::GlRenderer::Settings settings;
    settings.levelsFolder = uitest::CONTENT / "levels";
    auto renderer =
        platform::OffscreenRenderer::open(screen.width, screen.height, std::move(settings), &error);
    if (!renderer) GTEST_SKIP() << error;
    t.world.setScreenSize({static_cast<float>(screen.width), static_cast<float>(screen.height)});
    t.world.setIsPhone(screen.phone);
    if (std::string(what) == "titlecard") {
        ASSERT_TRUE(flow::startGameAtLevel(t.world, level));
        t.runner.step();
        t.runner.stepSeconds(2);
    } else {
        t.enterLevel(level);
    }
    renderer->render(t.world);
    EXPECT_TRUE(platform::gl::ImageFile::writePng(
        std::filesystem::path(folder) / (std::string(what) + "-" + screen.name + ".png"),
        renderer->readFrame(), &error))
        << error;
}

TEST(IntroPictures, TheTitleCardAndATutorialOnEveryScreen) {
    struct Game : InLevel {
        void TestBody() override {}
    };
    for (const uitest::ScreenShape& screen : uitest::SCREEN_SHAPES)
        for (auto [level, what] : {std::pair{7, "titlecard"}, std::pair{1, "tutorial"}}) {
            Game game; // a fresh start each time, as a player's would be
            game.SetUp();
            shootIntro(game, screen, level, what);
            if (::testing::Test::IsSkipped() || ::testing::Test::HasFatalFailure()) return;
        }
}

} // namespace
