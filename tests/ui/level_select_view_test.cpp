// The scrolling level-select view on the shipped scenes: reached from the title, stepped
// and dragged from world to world, a level previewed and started from it.
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiText.h"
#include "flow/ScoreKeeper.h"
#include "platform/gl/ImageFile.h"
#include "platform/headless/OffscreenRenderer.h"
#include "ui/LevelPadCursor.h"
#include "ui/LevelSelectUI.h"
#include "ui/Scroller.h"
#include "ui_test_support.h"

#include <cstdlib>

using uitest::InLevel;

namespace {

// Exercises the scrolling level-select scene from the title onwards, along with the rules for pad
// steps and drag stops that can be checked without a scene. The scene tests first go through the
// title, then steer by keys, pad taps or buttons and watch the camera, the highlight and the
// preview. Scores changed after the scene has opened are followed by loading it again, so that the
// pads are built from the new values. One test only writes pictures, and runs when a folder is
// given.
struct LevelSelectView : InLevel {
    void openFromTheTitle() {
        flow::startGame(world);
        runner.step();
        ASSERT_EQ(world.activeSceneName(), flow::TITLE_SCENE);
        // The title does not take presses at once, so the button is pressed only after this wait.
        runner.stepSeconds(3.5f);
        press("Canvas/btnLevels");
        ASSERT_TRUE(
            runner.stepUntil([&] { return world.activeSceneName() == "LevelSelect"; }, 120));
        runner.step(2);
    }
    ui::Scroller& scroller() const { return *at("Main Camera")->get<ui::Scroller>(); }
    float cameraX() const { return at("Main Camera")->transform().position().x; }
    // Pads are objects in the world and not interface controls, so the pad's position is projected
    // through the main camera to find where to tap. The camera must already stand at the pad's
    // world, or the tap would land off the screen.
    void tapPad(int level) {
        engine::SceneObject* pad = at("Stops/Pad" + std::to_string(level));
        engine::Vec3 p = world.mainCamera()->worldToScreenPoint(pad->transform().position());
        runner.tapMouse({p.x, p.y});
        runner.step(3);
    }
};

TEST_F(LevelSelectView, TheTitleLeadsThereAndTheKeysStepFromWorldToWorld) {
    openFromTheTitle();
    runner.stepSeconds(2);
    // Two seconds go by first, so that a game started by the same press would have replaced this
    // scene by now.
    EXPECT_EQ(world.activeSceneName(), "LevelSelect") << "a press on the button starts no level";
    EXPECT_NEAR(cameraX(), 0, 0.01f);
    EXPECT_FALSE(drawnAt("Canvas/prev")) << "no world further left";
    EXPECT_TRUE(drawnAt("Canvas/next"));
    runner.tapKey(engine::Key::D);
    runner.stepSeconds(1.5f);
    // Neighbouring worlds lie 8 units apart, so one step from 0 ends at 8.
    EXPECT_NEAR(cameraX(), 8, 0.05f);
    EXPECT_EQ(at("Canvas/worldTitle")->get<engine::UiText>()->text, "World 2: Frost");
    EXPECT_TRUE(drawnAt("Canvas/prev"));
    runner.tapKey(engine::Key::Left);
    runner.stepSeconds(3);
    runner.tapKey(engine::Key::A);
    runner.stepSeconds(1.5f);
    EXPECT_NEAR(cameraX(), 0, 0.05f) << "once at the first world, a step left does nothing";
    // The default of -1 tells a stored position of 0 apart from one that was never saved.
    EXPECT_FLOAT_EQ(prefs.getFloat("StartingPosition", -1), 0);
}

TEST_F(LevelSelectView, TheArrowKeysChooseAPadEnterPreviewsAndPlaysIt) {
    openFromTheTitle();
    world.find("_MainGameController")->get<flow::ScoreKeeper>()->score[1] = 3;
    world.loadScene("LevelSelect");
    runner.step(2);
    auto& cursor = *at("Main Camera")->get<ui::LevelPadCursor>();
    auto& preview = *at("Canvas")->get<ui::LevelSelectUI>();
    // Pad 2's height is taken before any key is pressed, while nothing is highlighted, and serves
    // as the level line for pad 1 as well.
    const float resting = at("Stops/Pad2")->transform().position().y;
    auto key = [&](engine::Key k) {
        runner.tapKey(k);
        runner.step(2);
    };
    key(engine::Key::Down);
    EXPECT_EQ(cursor.chosen(), 1) << "the first key shows where the highlight starts";
    key(engine::Key::Down);
    EXPECT_EQ(cursor.chosen(), 2);
    EXPECT_GT(at("Stops/Pad2")->transform().position().y, resting + 0.1f) << "it stands raised";
    EXPECT_FLOAT_EQ(at("Stops/Pad1")->transform().position().y, resting);

    // Right steps the view to the next world, and the highlight goes along; Left comes back.
    key(engine::Key::Right);
    runner.stepSeconds(1.5f);
    EXPECT_NEAR(cameraX(), 8, 0.05f);
    // The highlight keeps its place within the world: pad 2 becomes 2 + 12 = 14, and stepping back
    // returns it to 2.
    EXPECT_EQ(cursor.chosen(), 14);
    key(engine::Key::Left);
    runner.stepSeconds(1.5f);
    EXPECT_NEAR(cameraX(), 0, 0.05f);
    EXPECT_EQ(cursor.chosen(), 2);
    key(engine::Key::Down);
    key(engine::Key::Down);
    EXPECT_EQ(cursor.chosen(), 4);
    key(engine::Key::Enter);
    EXPECT_EQ(preview.previewedLevel(), 0) << "level 4 is locked";

    // Two steps up bring the highlight from 4 back to 2, the level solved above. Space opens the
    // preview here and Enter does so further down, so both keys are covered.
    key(engine::Key::Up);
    key(engine::Key::Up);
    key(engine::Key::Space);
    ASSERT_EQ(preview.previewedLevel(), 2);
    runner.stepSeconds(1);
    key(engine::Key::Escape);
    EXPECT_EQ(preview.previewedLevel(), 0) << "Escape closes the preview";
    EXPECT_FALSE(scroller().isDisabled);
    runner.stepSeconds(1);
    key(engine::Key::Enter);
    ASSERT_EQ(preview.previewedLevel(), 2);
    runner.stepSeconds(1);
    // With the preview already open, the same key that opened it now starts the level.
    key(engine::Key::Enter);
    ASSERT_TRUE(runner.stepUntil([&] { return activeLevel() != nullptr; }, 600));
    EXPECT_EQ(activeLevel()->object().name(), "Level002");
}

// One row of the step table: the pad stepped from, the signed step, and the pad expected. The last
// argument of stepInWorld in the test is the number of levels, 120.
struct Step {
    std::int32_t from;
    int delta;
    std::int32_t to;
};
class PadSteps : public ::testing::TestWithParam<Step> {};

TEST_P(PadSteps, GoThroughTheWorldInReadingOrderAndStopAtItsEnds) {
    const Step& s = GetParam();
    EXPECT_EQ(ui::LevelPadCursor::stepInWorld(s.from, s.delta, 120), s.to)
        << s.from << " by " << s.delta;
}

// Worlds hold 12 levels, so 12 stays put on a step forward and 13 on a step back, although both
// have a neighbour by number. 14 - 1 = 13 is still inside its world and goes through.
INSTANTIATE_TEST_SUITE_P(Steps, PadSteps,
                         ::testing::Values(Step{1, -1, 1}, Step{1, 1, 2}, Step{4, 1, 5},
                                           Step{12, 1, 12}, Step{13, -1, 13}, Step{14, -1, 13},
                                           Step{120, 1, 120}));

struct Settle {
    float x, settlesAt;
};
class DragSettles : public ::testing::TestWithParam<Settle> {};

TEST_P(DragSettles, OnTheStopItsPositionRoundsTo) {
    ui::Scroller s;
    s.min = 0;
    s.max = 32;
    EXPECT_FLOAT_EQ(s.settleX(GetParam().x), GetParam().settlesAt) << GetParam().x;
}

// Stops lie 8 apart from 0 to 32. Halfway goes down and just past it goes up: 12 settles at 8,
// 20.1 at 24. The nearest stop is not the whole rule, since 7.6 is expected at 16 and not at 8, so
// plain rounding would fail this table.
INSTANTIATE_TEST_SUITE_P(Drags, DragSettles,
                         ::testing::Values(Settle{13.5f, 16}, Settle{11.9f, 8}, Settle{1, 0},
                                           Settle{30, 32}, Settle{7.6f, 16}, Settle{12, 8},
                                           Settle{20.1f, 24}, Settle{2.99f, 0}));

TEST(KeySteps, LeftFromBetweenTheFirstTwoWorldsGoesOneStepFurther) {
    engine::World world;
    auto& camera = world.createObject("Main Camera");
    auto& s = camera.add<ui::Scroller>();
    s.min = 0;
    s.max = 32;
    camera.transform().setPosition({0.5f, 25, 0});
    s.stepLeft();
    // The goal is counted from where the camera stands: 0.5 - 8 = -7.5. It is not held to min, so
    // it can lie left of the first world.
    EXPECT_FLOAT_EQ(s.goal.x, -7.5f);
    camera.transform().setPosition({0, 25, 0});
    // The step before left -7.5 in the goal. Putting it back to 0 lets the last check show that a
    // step from exactly 0 leaves the goal alone.
    s.goal = {0, 25, 0};
    s.stepLeft();
    EXPECT_FLOAT_EQ(s.goal.x, 0) << "at the first world a step left does nothing";
}

TEST_F(LevelSelectView, APadPreviewsItsLevelAndPlayStartsIt) {
    openFromTheTitle();
    // Level 2 solved, and the view entered again.
    world.find("_MainGameController")->get<flow::ScoreKeeper>()->score[1] = 3;
    world.loadScene("LevelSelect");
    runner.step(2);
    EXPECT_TRUE(at("Stops/Pad2/badge")->activeSelf()) << "a solved level carries its badge";
    EXPECT_FALSE(at("Stops/Pad1/badge")->activeSelf());
    EXPECT_TRUE(at("Stops/Pad2/icon")->activeSelf()) << "an open level shows its picture";
    EXPECT_FALSE(at("Stops/Pad5/icon")->activeSelf()) << "a locked one a blank cell";
    // A locked or not yet made level shows its padlock and number; an open one does not.
    EXPECT_FALSE(at("Stops/Pad2/lock")->activeSelf());
    for (int locked : {5, 120}) {
        engine::SceneObject* lock = at("Stops/Pad" + std::to_string(locked) + "/lock");
        EXPECT_TRUE(lock->activeSelf()) << locked;
        // Each padlock picture carries its own level number, so the sprite is compared by name and
        // not just for being there.
        EXPECT_EQ(lock->get<engine::SpriteRenderer>()->sprite,
                  resources.sprite("UI/Locked/" + std::to_string(locked)));
    }
    // The locked pad is tapped first, while no preview has been opened yet. After pad 2 an active
    // panel would prove nothing about pad 5.
    tapPad(5);
    EXPECT_FALSE(at("Canvas/preview")->activeSelf()) << "a locked level shows nothing";
    tapPad(2);
    ASSERT_TRUE(at("Canvas/preview")->activeSelf());
    EXPECT_TRUE(scroller().isDisabled) << "the view holds still while the preview shows";
    runner.stepSeconds(1);
    EXPECT_EQ(at("Canvas/preview/txtBest")->get<engine::UiText>()->text, "Your best: 3");
    press("Canvas/preview/btnPlay");
    // The scene changes before its level is there, so the two are waited for one after the other.
    ASSERT_TRUE(runner.stepUntil([&] { return world.activeSceneName() == "MainGame"; }, 600));
    ASSERT_TRUE(runner.stepUntil([&] { return activeLevel() != nullptr; }, 600));
    EXPECT_EQ(activeLevel()->object().name(), "Level002");
}

TEST_F(LevelSelectView, CloseGivesTheViewBack) {
    openFromTheTitle();
    tapPad(1);
    ASSERT_TRUE(scroller().isDisabled);
    runner.stepSeconds(1);
    press("Canvas/preview/btnClose");
    EXPECT_FALSE(scroller().isDisabled);
    runner.stepSeconds(1.5f);
    auto panel = drawnAt("Canvas/preview");
    ASSERT_TRUE(panel);
    // Closing leaves the panel drawn but moved fully past the bottom or top edge, so its rectangle
    // is checked and not its active flag.
    EXPECT_TRUE(panel->max.y <= 0 || panel->min.y >= world.screenSize().y) << "slid away";
}

TEST_F(LevelSelectView, TheChooserStartsOnlyALevelThePlayerHasOpen) {
    openFromTheTitle();
    press("Canvas/btnQuick");
    ASSERT_TRUE(at("Canvas/chooser")->activeSelf());
    press("Canvas/chooser/C5");
    // The wait leaves time for a wrongly started level to load. The chooser stays open after the
    // refusal, which is why C1 can be pressed without opening it again.
    runner.stepSeconds(2);
    EXPECT_EQ(world.activeSceneName(), "LevelSelect") << "level 5 is locked";
    press("Canvas/chooser/C1");
    ASSERT_TRUE(runner.stepUntil([&] { return activeLevel() != nullptr; }, 600));
    EXPECT_EQ(activeLevel()->object().name(), "Level001");
}

TEST_F(LevelSelectView, Pictures) {
    const char* folder = std::getenv("PEBBLIX_UI_SHOTS");
    if (!folder) GTEST_SKIP() << "set PEBBLIX_UI_SHOTS to a folder to write the pictures";
    for (const uitest::ScreenShape& screen : uitest::SCREEN_SHAPES) {
        std::string error;
        platform::gl::GlRenderer::Settings settings;
        settings.levelsFolder = uitest::CONTENT / "levels";
        auto renderer = platform::OffscreenRenderer::open(screen.width, screen.height,
                                                          std::move(settings), &error);
        if (!renderer) GTEST_SKIP() << error;
        // Size and phone flag are set before the game starts again, so the scenes are built for
        // the shape being pictured.
        world.setScreenSize({static_cast<float>(screen.width), static_cast<float>(screen.height)});
        world.setIsPhone(screen.phone);
        // Draws the world as it stands, reads the frame back and writes it under the picture's
        // name and the screen's, such as title-NAME.png.
        auto shoot = [&](const std::string& what) {
            renderer->render(world);
            EXPECT_TRUE(platform::gl::ImageFile::writePng(std::filesystem::path(folder) /
                                                              (what + "-" + screen.name + ".png"),
                                                          renderer->readFrame(), &error))
                << error;
        };
        flow::startGame(world);
        runner.step();
        runner.stepSeconds(4);
        shoot("title");
        openFromTheTitle();
        // Gives the pictures some variety: level 1 solved in 2, level 2 solved in 5, level 3 open
        // and the later ones as they were. They show once the scene is loaded again below.
        world.find("_MainGameController")->get<flow::ScoreKeeper>()->score[0] = 2;
        world.find("_MainGameController")->get<flow::ScoreKeeper>()->score[1] = 5;
        world.find("_MainGameController")->get<flow::ScoreKeeper>()->score[2] = 0;
        world.loadScene("LevelSelect");
        runner.stepSeconds(1);
        shoot("view");
        tapPad(2);
        runner.stepSeconds(1.5f);
        shoot("preview");
        press("Canvas/preview/btnClose");
        runner.stepSeconds(1.5f);
        press("Canvas/btnQuick");
        runner.step(2);
        shoot("chooser");
    }
}

} // namespace
