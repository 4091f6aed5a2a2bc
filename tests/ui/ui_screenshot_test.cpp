// Pictures of the results panel and the pause menu, on a wide and a phone-shaped screen, for a
// person to look over. Runs only when PEBBLIX_UI_SHOTS names a folder to write them to.
#include "flow/ScoreKeeper.h"
#include "platform/gl/ImageFile.h"
#include "platform/headless/OffscreenRenderer.h"
#include "ui_test_support.h"

#include <cstdlib>

using uitest::InLevel;

namespace {

TEST_F(InLevel, PicturesOfTheResultsAndTheMenu) {
    const char* folder = std::getenv("PEBBLIX_UI_SHOTS");
    if (!folder) GTEST_SKIP() << "set PEBBLIX_UI_SHOTS to a folder to write the pictures";
    for (auto [w, h, name] : {std::tuple{1280, 720, "wide"}, std::tuple{720, 1280, "phone"}}) {
        std::string error;
        platform::gl::GlRenderer::Settings settings;
        settings.levelsFolder = uitest::CONTENT / "levels";
        auto renderer = platform::OffscreenRenderer::open(w, h, std::move(settings), &error);
        if (!renderer) GTEST_SKIP() << error;
        world.setScreenSize({static_cast<float>(w), static_cast<float>(h)});
        auto shoot = [&, n = std::string(name)](const std::string& what) {
            renderer->render(world);
            std::string err;
            EXPECT_TRUE(platform::gl::ImageFile::writePng(std::filesystem::path(folder) /
                                                              (what + "-" + n + ".png"),
                                                          renderer->readFrame(), &err))
                << err;
        };
        if (!activeLevel()) enterLevel(1);
        shoot("hud");
        ui().showResults("Well done", false);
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

// A teaching level's first moments, with its tutorial picture beside the board.
void shootTutorial(InLevel& t, int w, int h, const std::string& name) {
    const char* folder = std::getenv("PEBBLIX_UI_SHOTS");
    if (!folder) GTEST_SKIP() << "set PEBBLIX_UI_SHOTS to a folder to write the pictures";
    std::string error;
    platform::gl::GlRenderer::Settings settings;
    settings.levelsFolder = uitest::CONTENT / "levels";
    auto renderer = platform::OffscreenRenderer::open(w, h, std::move(settings), &error);
    if (!renderer) GTEST_SKIP() << error;
    t.world.setScreenSize({static_cast<float>(w), static_cast<float>(h)});
    t.enterLevel(1);
    renderer->render(t.world);
    EXPECT_TRUE(platform::gl::ImageFile::writePng(std::filesystem::path(folder) /
                                                      ("tutorial-" + name + ".png"),
                                                  renderer->readFrame(), &error))
        << error;
}

TEST_F(InLevel, PictureOfATutorialWide) { shootTutorial(*this, 1280, 720, "wide"); }
TEST_F(InLevel, PictureOfATutorialPhone) { shootTutorial(*this, 720, 1280, "phone"); }

} // namespace
