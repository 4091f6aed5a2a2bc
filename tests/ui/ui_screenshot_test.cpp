// Pictures of the results panel and the pause menu, on a wide and a phone-shaped screen, for a
// person to look over. Runs only when PEBBLIX_UI_SHOTS names a folder to write them to.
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
        auto renderer = platform::OffscreenRenderer::open(w, h, {}, &error);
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
        ui().btnMenu();
        runner.stepSeconds(0.5f);
        shoot("menu");
        ui().btnShowLevelSelect();
        runner.step(2);
        shoot("settings");
        ui().openClearDialog();
        runner.step(2);
        shoot("dialog");
        ui().closeDialog();
        ui().btnHideMenu();
        runner.stepSeconds(1);
    }
}

} // namespace
