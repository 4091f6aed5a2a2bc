// A new player's first session, end to end in the shipped scenes: the title, the worlds' view,
// the first level from its intro to its solve, the results, Next, the pause menu with its
// settings, help and level select, the credits and quitting; at each step what the player
// sees. With PEBBLIX_UI_SHOTS naming a folder it writes a picture of each step, on a desktop
// and on a phone, for a person to look over.
#include "engine/render/Camera.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "platform/gl/ImageFile.h"
#include "platform/headless/OffscreenRenderer.h"
#include "ui/Scroller.h"
#include "ui_test_support.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

const std::string RESULTS = "Canvas/Results/panel/box/";
const std::string MENU = "Canvas/Menu/panel/box/";

struct FirstSession : uitest::InLevel, ::testing::WithParamInterface<uitest::ScreenShape> {
    std::unique_ptr<platform::OffscreenRenderer> renderer;
    const char* folder = std::getenv("PEBBLIX_UI_SHOTS");
    int shots = 0;

    void SetUp() override {
        InLevel::SetUp();
        const uitest::ScreenShape& screen = GetParam();
        world.setScreenSize({static_cast<float>(screen.width), static_cast<float>(screen.height)});
        world.setIsPhone(screen.phone);
        if (!folder) return;
        std::string error;
        platform::gl::GlRenderer::Settings settings;
        settings.levelsFolder = uitest::CONTENT / "levels";
        renderer = platform::OffscreenRenderer::open(screen.width, screen.height,
                                                     std::move(settings), &error);
        if (!renderer) GTEST_SKIP() << error;
    }

    // The step's picture, when pictures are asked for.
    void shoot(const std::string& what) {
        if (!renderer) return;
        renderer->render(world);
        char number[16];
        std::snprintf(number, sizeof number, "%02d", ++shots);
        std::string error;
        EXPECT_TRUE(platform::gl::ImageFile::writePng(
            std::filesystem::path(folder) /
                ("session-" + std::string(number) + "-" + what + "-" + GetParam().name + ".png"),
            renderer->readFrame(), &error))
            << error;
    }

    std::string text(const std::string& path) const {
        const engine::SceneObject* o = at(path);
        return o && o->get<engine::UiText>() ? o->get<engine::UiText>()->text : "<no text>";
    }
    bool shown(const std::string& path) const { return drawnAt(path).has_value(); }
    float cameraX() const { return at("Main Camera")->transform().position().x; }
    // The worlds' view stands still, on one of the worlds.
    void expectViewRestsOnAWorld(int world1) {
        runner.stepSeconds(1.5f);
        EXPECT_NEAR(cameraX(), ui::Scroller::STEP * static_cast<float>(world1 - 1), 0.05f);
        EXPECT_EQ(text("Canvas/worldTitle").rfind("World " + std::to_string(world1) + ":", 0), 0u)
            << text("Canvas/worldTitle");
    }
    // Of the menu's three panels, only `panel` shows.
    void expectMenuPanel(const std::string& panel) {
        for (const char* p : {"lvlSelect", "configMenu", "defaultMenu"})
            EXPECT_EQ(at(MENU + p)->activeInHierarchy(), panel == p) << p;
    }
    void key(engine::Key k, int frames = 3) {
        runner.tapKey(k);
        runner.step(frames);
    }
    void roll(engine::Key k) {
        key(k);
        ASSERT_TRUE(runner.stepUntil([&] { return !activeLevel()->isMoving; }, 600));
    }
};

TEST_P(FirstSession, FromTheTitleToQuitting) {
    const bool phone = GetParam().phone;

    // The title: the game's name, the way in, and on a desktop a way out.
    flow::startGame(world);
    runner.step();
    ASSERT_EQ(world.activeSceneName(), flow::TITLE_SCENE);
    runner.stepSeconds(3.5f);
    EXPECT_EQ(text("Canvas/GameName"), "Pebblix");
    EXPECT_TRUE(shown("Canvas/btnLevels"));
    EXPECT_EQ(shown("Canvas/btnQuit"), !phone) << "a phone's game is left by the phone";
    shoot("title");

    // The worlds' view opens on the first world and a step moves exactly one world.
    press("Canvas/btnLevels");
    ASSERT_TRUE(runner.stepUntil([&] { return world.activeSceneName() == "LevelSelect"; }, 120));
    expectViewRestsOnAWorld(1);
    shoot("worlds");
    key(engine::Key::Right, 1);
    key(engine::Key::Right, 1);
    expectViewRestsOnAWorld(3);
    key(engine::Key::Left, 1);
    key(engine::Key::Left, 1);
    expectViewRestsOnAWorld(1);

    // The first level's pad shows its preview; Play starts it.
    {
        engine::SceneObject* pad = at("Stops/Pad1");
        engine::Vec3 p = world.mainCamera()->worldToScreenPoint(pad->transform().position());
        runner.tapMouse({p.x, p.y});
        runner.stepSeconds(1);
    }
    ASSERT_TRUE(shown("Canvas/preview/btnPlay"));
    EXPECT_EQ(text("Canvas/preview/txtLevelName").rfind("Level 1", 0), 0u);
    shoot("preview");
    press("Canvas/preview/btnPlay");
    ASSERT_TRUE(runner.stepUntil([&] { return activeLevel() != nullptr; }, 600));
    EXPECT_EQ(activeLevel()->object().name(), "Level001");

    // The intro turns the board with the interface away, and a cue in the device's words says
    // how to begin, until a key or a tap ends it.
    runner.stepSeconds(1.5f);
    EXPECT_TRUE(activeLevel()->isPaused) << "the intro holds the level";
    EXPECT_FALSE(shown("Canvas/btnMenu"));
    EXPECT_EQ(text("LevelTitle/introCue"),
              phone ? "Tap to begin" : "Press any key or click to begin");
    EXPECT_GT(at("LevelTitle/introCue")->get<engine::UiText>()->color.a, 0.9f) << "the cue shows";
    shoot("intro");
    key(engine::Key::Space);
    ASSERT_TRUE(runner.stepUntil([&] { return !activeLevel()->isPaused; }, 900));
    runner.stepSeconds(1.5f);

    // In play: the counters start at nothing against the level's best possible.
    EXPECT_EQ(text("Canvas/HUD/moveCounter"), "0");
    EXPECT_EQ(text("Canvas/HUD/idealMoves"), std::to_string(activeLevel()->idealMoveNumber));
    EXPECT_TRUE(shown("Canvas/btnMenu"));
    EXPECT_TRUE(shown("Canvas/btnUndo"));
    shoot("play");
    roll(engine::Key::Up);
    EXPECT_EQ(text("Canvas/HUD/moveCounter"), "1");

    // The solve: the results with the counters and the rating.
    // (The frame a solve counts in is checked here once it is the frame the dice rest.)
    roll(engine::Key::Up);
    ASSERT_TRUE(runner.stepUntil([&] { return ui().isShowingResults; }, 900));
    runner.stepSeconds(1);
    EXPECT_EQ(text(RESULTS + "resultsMoveCounter"), "2");
    EXPECT_EQ(text(RESULTS + "resultsRating"), level::ratingText(level::Rating::Perfect));
    EXPECT_TRUE(shown(RESULTS + "btnNext"));
    shoot("results");

    // Next: the second level, its counters new.
    press(RESULTS + "btnNext");
    ASSERT_TRUE(runner.stepUntil(
        [&] { return activeLevel() && activeLevel()->object().name() == "Level002"; }, 600));
    runner.step(30);
    key(engine::Key::Space);
    ASSERT_TRUE(runner.stepUntil([&] { return !activeLevel()->isPaused; }, 900));
    runner.stepSeconds(1.5f);
    EXPECT_EQ(text("Canvas/HUD/moveCounter"), "0");

    // The menu opens on the world being played, with the level select alone; settings and
    // help each show alone in its place.
    key(engine::Key::Escape, 20);
    ASSERT_TRUE(ui().isPaused);
    EXPECT_EQ(ui().currentPage, 0);
    expectMenuPanel("lvlSelect");
    EXPECT_TRUE(shown(MENU + "lvlSelect/page0/L2"));
    shoot("menu");
    press(MENU + "configBtn");
    expectMenuPanel("configMenu");
    shoot("settings");
    press(MENU + "btnHelp");
    expectMenuPanel("defaultMenu");
    EXPECT_EQ(text(MENU + "defaultMenu/howTo").find("Escape") != std::string::npos, !phone)
        << "the keys on a desktop, taps on a phone";
    shoot("help");

    // The level select: a locked level says what opens it; an open one is entered.
    press(MENU + "btnHelp");
    expectMenuPanel("lvlSelect");
    press(MENU + "lvlSelect/page0/L5");
    EXPECT_TRUE(ui().isPaused);
    EXPECT_EQ(text(MENU + "lvlSelect/lockedNote").rfind("Level 5 is locked", 0), 0u);
    shoot("locked");
    press(MENU + "lvlSelect/page0/L1");
    EXPECT_FALSE(ui().isPaused);
    ASSERT_TRUE(runner.stepUntil(
        [&] { return activeLevel() && activeLevel()->object().name() == "Level001"; }, 600));
    runner.step(30);
    key(engine::Key::Space);
    ASSERT_TRUE(runner.stepUntil([&] { return !activeLevel()->isPaused; }, 900));
    runner.stepSeconds(1.5f);

    // The credits, from the settings: a line to read at once, thanks fit for two levels, and
    // back to the menu.
    key(engine::Key::Escape, 20);
    press(MENU + "configBtn");
    press(MENU + "configMenu/btnCredits");
    EXPECT_TRUE(ui().isShowingCredits);
    runner.stepSeconds(1);
    {
        auto credits = drawnAt("Canvas/Credits/scroller");
        ASSERT_TRUE(credits);
        EXPECT_GT(credits->max.y, 0);
        EXPECT_LT(credits->min.y, world.screenSize().y) << "the first line shows at once";
    }
    EXPECT_EQ(text("Canvas/Credits/scroller").find("every level"), std::string::npos);
    runner.stepSeconds(9);
    shoot("credits");
    key(engine::Key::Escape, 20);
    EXPECT_FALSE(ui().isShowingCredits);
    EXPECT_TRUE(ui().isPaused) << "back in the menu";

    // Quitting asks first, and ends the game on yes.
    press(MENU + "btnQuitGame");
    EXPECT_TRUE(shown(MENU + "dialogBox/frame/quitDialog/btnConfirm"));
    EXPECT_FALSE(world.quitRequested());
    shoot("quit");
    press(MENU + "dialogBox/frame/quitDialog/btnConfirm");
    EXPECT_TRUE(world.quitRequested());
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstSession,
                         ::testing::Values(uitest::SCREEN_SHAPES[0], uitest::SCREEN_SHAPES[5]),
                         [](const auto& shape) { return std::string(shape.param.name); });

} // namespace
