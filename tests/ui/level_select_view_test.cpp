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

#include <cmath>
#include <cstdlib>
#include <limits>

using uitest::InLevel;

namespace {

// Drives the scrolling level select by keys, mouse and drags, and judges it mostly by the camera's
// x. The worlds stand 8 units apart from x = 0, so 8 is world 2, 24 is world 4 and 72 is world 10,
// the last. A step or a drag sets the place the scroller heads for and the camera follows over
// later frames, which is why tests run a second or more before they read cameraX(). The place it
// rests at is kept in the "StartingPosition" setting. Scores are written before the scene is
// loaded again, so that the pads come up with them.
struct LevelSelectView : InLevel {
    // Starts the game anew each time, so a test may call it again from any scene. A failed ASSERT
    // in here ends this helper but not the test.
    void openFromTheTitle() {
        flow::startGame(world);
        runner.step();
        ASSERT_EQ(world.activeSceneName(), flow::TITLE_SCENE);
        runner.stepSeconds(3.5f);
        press("Canvas/btnLevels");
        ASSERT_TRUE(
            runner.stepUntil([&] { return world.activeSceneName() == "LevelSelect"; }, 120));
        runner.step(2);
    }
    // Looked up on each call, so it answers for the current scene even after loadScene().
    ui::Scroller& scroller() const { return *at("Main Camera")->get<ui::Scroller>(); }
    float cameraX() const { return at("Main Camera")->transform().position().x; }
    // Clicks a level's pad with the mouse, unlike runner.tapPad(), which presses a gamepad button.
    // The pad's world position is projected through the main camera, so its world has to be in
    // view or the click lands off the screen.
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
    EXPECT_EQ(world.activeSceneName(), "LevelSelect") << "a press on the button starts no level";
    EXPECT_NEAR(cameraX(), 0, 0.01f);
    EXPECT_FALSE(drawnAt("Canvas/prev")) << "no world further left";
    EXPECT_TRUE(drawnAt("Canvas/next"));
    runner.tapKey(engine::Key::D);
    runner.stepSeconds(1.5f);
    EXPECT_NEAR(cameraX(), 8, 0.05f);
    EXPECT_EQ(at("Canvas/worldTitle")->get<engine::UiText>()->text, "World 2: Frost");
    EXPECT_TRUE(drawnAt("Canvas/prev"));
    // Left and A both step one world back: the first returns to x = 0 and the second finds nowhere
    // to go.
    runner.tapKey(engine::Key::Left);
    runner.stepSeconds(3);
    runner.tapKey(engine::Key::A);
    runner.stepSeconds(1.5f);
    EXPECT_NEAR(cameraX(), 0, 0.05f) << "once at the first world, a step left does nothing";
    // The default of -1 lies outside the row of worlds, so a setting that was not stored cannot
    // pass for 0.
    EXPECT_FLOAT_EQ(prefs.getFloat("StartingPosition", -1), 0);
}

TEST_F(LevelSelectView, TheArrowKeysChooseAPadEnterPreviewsAndPlaysIt) {
    openFromTheTitle();
    // Scores are indexed by level minus one: score[1] is level 2, solved here in 3 moves.
    world.find("_MainGameController")->get<flow::ScoreKeeper>()->score[1] = 3;
    world.loadScene("LevelSelect");
    runner.step(2);
    // Cursor and preview are fetched after the scene is loaded again, so they belong to the view
    // under test.
    auto& cursor = *at("Main Camera")->get<ui::LevelPadCursor>();
    auto& preview = *at("Canvas")->get<ui::LevelSelectUI>();
    // Read before the first key, because the highlight lifts the pad it stands on.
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
    // Pad1 is held against Pad2's resting height, so this also relies on both pads lying level.
    EXPECT_FLOAT_EQ(at("Stops/Pad1")->transform().position().y, resting);

    // Right steps the view to the next world, and the highlight goes along; Left comes back.
    key(engine::Key::Right);
    runner.stepSeconds(1.5f);
    EXPECT_NEAR(cameraX(), 8, 0.05f);
    // The highlight keeps its place within the world. With 12 levels to a world, level 2 becomes 2
    // + 12 = 14.
    EXPECT_EQ(cursor.chosen(), 14);
    key(engine::Key::Left);
    runner.stepSeconds(1.5f);
    EXPECT_NEAR(cameraX(), 0, 0.05f);
    EXPECT_EQ(cursor.chosen(), 2);
    key(engine::Key::Down);
    key(engine::Key::Down);
    // The highlight may stand on a locked pad; it is Enter that refuses. A previewed level of 0
    // means that no preview is open.
    EXPECT_EQ(cursor.chosen(), 4);
    key(engine::Key::Enter);
    EXPECT_EQ(preview.previewedLevel(), 0) << "level 4 is locked";

    key(engine::Key::Up);
    key(engine::Key::Up);
    // Space opens the preview just as Enter does further down.
    key(engine::Key::Space);
    ASSERT_EQ(preview.previewedLevel(), 2);
    runner.stepSeconds(1);
    key(engine::Key::Escape);
    EXPECT_EQ(preview.previewedLevel(), 0) << "Escape closes the preview";
    // The view can be scrolled again within the two frames key() runs, without waiting for the
    // panel to slide out.
    EXPECT_FALSE(scroller().isDisabled);
    runner.stepSeconds(1);
    key(engine::Key::Enter);
    ASSERT_EQ(preview.previewedLevel(), 2);
    runner.stepSeconds(1);
    // Enter depends on the state: the first one opened the preview, this one plays the level shown
    // in it.
    key(engine::Key::Enter);
    ASSERT_TRUE(runner.stepUntil([&] { return activeLevel() != nullptr; }, 600));
    EXPECT_EQ(activeLevel()->object().name(), "Level002");
}

// One case for stepInWorld(): the level the highlight is on, how far it is to move, and the level
// it should end on.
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

// A step must not leave its world: 12 + 1 stays at 12 although level 13 exists, and 13 - 1 stays
// at 13, the first level of world 2. Inside a world the step is plain addition, as in 14 - 1 = 13.
INSTANTIATE_TEST_SUITE_P(Steps, PadSteps,
                         ::testing::Values(Step{1, -1, 1}, Step{1, 1, 2}, Step{4, 1, 5},
                                           Step{12, 1, 12}, Step{13, -1, 13}, Step{14, -1, 13},
                                           Step{120, 1, 120}));

// Where a drag lets go of the view, and the stop it should come to rest on.
struct Settle {
    float x, settlesAt;
};
class DragSettles : public ::testing::TestWithParam<Settle> {};

// settleX() is called on a bare Scroller, without world or camera. With limits 0 and 32 the stops
// are 0, 8, 16, 24 and 32: 13.5 / 8 is 1.69, which rounds to 2 and gives 16. The tie at 12 is
// expected to go down to 8, and -5 and 40 are held at the ends.
TEST_P(DragSettles, OnTheStopItsPositionRoundsTo) {
    ui::Scroller s;
    s.min = 0;
    s.max = 32;
    EXPECT_FLOAT_EQ(s.settleX(GetParam().x), GetParam().settlesAt) << GetParam().x;
}

// The nearest world: a drag left at 7.6 settles on the second world (8), not the third.
INSTANTIATE_TEST_SUITE_P(Drags, DragSettles,
                         ::testing::Values(Settle{13.5f, 16}, Settle{11.9f, 8}, Settle{1, 0},
                                           Settle{30, 32}, Settle{7.6f, 8}, Settle{12, 8},
                                           Settle{20.1f, 24}, Settle{2.99f, 0}, Settle{-5, 0},
                                           Settle{40, 32}));

// Key steps leave from the world the view is heading for and stay within the worlds, however
// far the camera has got on its way.
struct KeyStep {
    // The camera's place and the goal are given apart, since a key may come while the view is
    // still on its way.
    float cameraX, goalX;
    int steps; // right if positive
    float goalAfter;
};
class KeySteps : public ::testing::TestWithParam<KeyStep> {};

// No frame is run, so the camera stays where it was put and the goal alone shows what the steps
// did.
TEST_P(KeySteps, MoveTheGoalOneWorldEach) {
    const KeyStep& k = GetParam();
    engine::World world;
    auto& camera = world.createObject("Main Camera");
    auto& s = camera.add<ui::Scroller>();
    s.min = 0;
    s.max = 32;
    camera.transform().setPosition({k.cameraX, 25, 0});
    s.goal = {k.goalX, 25, 0};
    for (int i = 0; i < std::abs(k.steps); ++i) k.steps > 0 ? s.stepRight() : s.stepLeft();
    EXPECT_FLOAT_EQ(s.goal.x, k.goalAfter);
}

// With the camera at 3.5 and the goal at 8, one step right gives 16, because it counts from the
// goal; counted from the camera it would give 8. A goal between worlds is rounded first: 4.2 goes
// to 8, then one step makes 16. From 32, two steps left give 24 and then 16, while a step right
// stays at 32.
INSTANTIATE_TEST_SUITE_P(Steps, KeySteps,
                         ::testing::Values(KeyStep{0.5f, 0, -1, 0}, KeyStep{0, 0, -1, 0},
                                           KeyStep{3.5f, 8, 1, 16}, KeyStep{0, 0, 3, 24},
                                           KeyStep{30, 32, 1, 32}, KeyStep{31, 32, -2, 16},
                                           KeyStep{4.2f, 4.2f, 1, 16}));

// Three Right presses quicker than the view moves, one of them let go in the frame it came:
// the view comes to rest on the fourth world, and keeps it for the next visit.
TEST_F(LevelSelectView, QuickKeysStepOneWorldEachAndTheViewRestsOnAWorld) {
    openFromTheTitle();
    const std::uint64_t f = runner.frame();
    // The presses fall on frames f + 1, f + 4 and f + 6, long before the view can arrive, so each
    // has to move the goal on from the last one: 8, 16, 24.
    runner.pressKeyAt(f + 1, engine::Key::Right);
    runner.releaseKeyAt(f + 2, engine::Key::Right);
    runner.pressKeyAt(f + 4, engine::Key::D);
    runner.releaseKeyAt(f + 4, engine::Key::D);
    runner.pressKeyAt(f + 6, engine::Key::Right);
    runner.releaseKeyAt(f + 7, engine::Key::Right);
    runner.stepSeconds(2);
    EXPECT_NEAR(cameraX(), 24, 0.05f);
    EXPECT_EQ(at("Canvas/worldTitle")->get<engine::UiText>()->text, "World 4: Cliffs");
    EXPECT_FLOAT_EQ(prefs.getFloat("StartingPosition", -1), 24);
    // At the last world Right does nothing and the heading keeps to the world shown.
    for (int i = 0; i < 8; ++i) {
        // Six steps lead from 24 to the last world at 72; the other two of the eight have nowhere
        // to go.
        runner.tapKey(engine::Key::Right);
        runner.step();
    }
    runner.stepSeconds(2);
    EXPECT_NEAR(cameraX(), 72, 0.05f);
    EXPECT_EQ(at("Canvas/worldTitle")->get<engine::UiText>()->text, "World 10: Summit");
    runner.tapKey(engine::Key::Right);
    runner.stepSeconds(1);
    EXPECT_NEAR(cameraX(), 72, 0.01f) << "no scrolling past the last world";
}

// A drag across the whole screen, by the mouse or a finger, moves one world, whatever the
// screen's shape; a drag that started on a pad does not open its preview, and a drag past
// the first world stays there.
TEST_F(LevelSelectView, AFullWidthDragMovesOneWorld) {
    openFromTheTitle();
    for (engine::Vec2 screen : {engine::Vec2{1280, 720}, engine::Vec2{360, 640}}) {
        SCOPED_TRACE(screen.x);
        world.setScreenSize(screen);
        // Sends the view back to the first world, since the drag of the round before left it at 8.
        scroller().goal.x = 0;
        runner.stepSeconds(1.5f);
        const float y = screen.y * 0.75f;
        const std::uint64_t f = runner.frame();
        // The pointer goes from 95% of the width to 5% in ten moves of 9% each: 1216 to 64 on the
        // wide screen, 342 to 18 on the narrow one. The last move falls on frame f + 11 and the
        // release on f + 12. Dragging left brings in the world to the right.
        runner.pressMouseAt(f + 1, 0, {screen.x * 0.95f, y});
        for (int i = 1; i <= 10; ++i)
            runner.movePointerAt(f + 1 + static_cast<std::uint64_t>(i),
                                 {screen.x * (0.95f - 0.09f * static_cast<float>(i)), y});
        runner.releaseMouseAt(f + 12, 0, {screen.x * 0.05f, y});
        runner.stepSeconds(2);
        EXPECT_NEAR(cameraX(), 8, 0.05f);
        EXPECT_EQ(at("Canvas/preview")->activeSelf(), false) << "a drag is no click on a pad";
    }
    const std::uint64_t f = runner.frame();
    // The screen is still 360 wide and the view stands at world 2. Pulling 1000 to the right is
    // nearly three screen widths, far more than the one world there is to go back, so the limit at
    // 0 is what stops it.
    runner.pressMouseAt(f + 1, 0, {200, 400});
    for (int i = 1; i <= 10; ++i)
        runner.movePointerAt(f + 1 + static_cast<std::uint64_t>(i),
                             {200.0f + 100.0f * static_cast<float>(i), 400});
    runner.releaseMouseAt(f + 12, 0, {1200, 400});
    runner.stepSeconds(2);
    EXPECT_NEAR(cameraX(), 0, 0.05f) << "no scrolling past the first world";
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
        // The number is part of the picture: each locked level has a sprite of its own, such as
        // UI/Locked/5, so the check is for exactly that one.
        EXPECT_EQ(lock->get<engine::SpriteRenderer>()->sprite,
                  resources.sprite("UI/Locked/" + std::to_string(locked)));
    }
    tapPad(5);
    EXPECT_FALSE(at("Canvas/preview")->activeSelf()) << "a locked level has no preview";
    EXPECT_EQ(at("Canvas/lockedNote")->get<engine::UiText>()->text,
              "Level 5 is locked: solve the levels before it to open it");
    tapPad(2);
    ASSERT_TRUE(at("Canvas/preview")->activeSelf());
    EXPECT_TRUE(scroller().isDisabled) << "the view holds still while the preview shows";
    runner.stepSeconds(1);
    // The 3 is the score given to level 2 at the top of the test.
    EXPECT_EQ(at("Canvas/preview/txtBest")->get<engine::UiText>()->text, "Your best: 3");
    press("Canvas/preview/btnPlay");
    ASSERT_TRUE(runner.stepUntil([&] { return world.activeSceneName() == "MainGame"; }, 600));
    // The scene's name can change before its level is up, so the level is waited for separately.
    ASSERT_TRUE(runner.stepUntil([&] { return activeLevel() != nullptr; }, 600));
    EXPECT_EQ(activeLevel()->object().name(), "Level002");
}

TEST_F(LevelSelectView, CloseGivesTheViewBack) {
    openFromTheTitle();
    tapPad(1);
    ASSERT_TRUE(scroller().isDisabled);
    runner.stepSeconds(1);
    press("Canvas/preview/btnClose");
    // The scroller is free as soon as the preview closes; the panel itself needs the time below to
    // slide out.
    EXPECT_FALSE(scroller().isDisabled);
    runner.stepSeconds(1.5f);
    // A closed preview still has a rectangle, merely one outside the screen. Past the bottom edge
    // (max.y at most 0) or past the top edge both count as gone.
    auto panel = drawnAt("Canvas/preview");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->max.y <= 0 || panel->min.y >= world.screenSize().y) << "slid away";
}

TEST_F(LevelSelectView, TheChooserStartsOnlyALevelThePlayerHasOpen) {
    openFromTheTitle();
    press("Canvas/btnQuick");
    ASSERT_TRUE(at("Canvas/chooser")->activeSelf());
    press("Canvas/chooser/C5");
    EXPECT_EQ(at("Canvas/lockedNote")->get<engine::UiText>()->text,
              "Level 5 is locked: solve the levels before it to open it");
    runner.stepSeconds(2);
    // Two seconds without a change of scene show that the locked level was not started. The grid
    // is still open, so C1 can be pressed straight away.
    EXPECT_EQ(world.activeSceneName(), "LevelSelect") << "level 5 is locked";
    press("Canvas/chooser/C1");
    ASSERT_TRUE(runner.stepUntil([&] { return activeLevel() != nullptr; }, 600));
    EXPECT_EQ(activeLevel()->object().name(), "Level001");
}

TEST_F(LevelSelectView, EscapeClosesTheAllLevelsGridAndThenLeavesTheView) {
    openFromTheTitle();
    press("Canvas/btnQuick");
    ASSERT_TRUE(at("Canvas/chooser")->activeSelf());
    runner.tapKey(engine::Key::Escape);
    runner.step(3);
    EXPECT_FALSE(at("Canvas/chooser")->activeSelf()) << "the grid closes";
    runner.stepSeconds(1);
    // The wait makes sure that one Escape does not both close the grid and leave the view.
    EXPECT_EQ(world.activeSceneName(), "LevelSelect") << "the view stays";
    runner.tapKey(engine::Key::Escape);
    EXPECT_TRUE(runner.stepUntil([&] { return world.activeSceneName() == flow::TITLE_SCENE; }, 120))
        << "then Escape goes back to the title";
}

TEST_F(LevelSelectView, TheTitleQuitsOnADesktopAndHasNoQuitOnAPhone) {
    for (bool phone : {false, true}) {
        SCOPED_TRACE(phone);
        // Set before the game starts, so that the title comes up for the right kind of device.
        world.setIsPhone(phone);
        flow::startGame(world);
        runner.step();
        runner.stepSeconds(3.5f);
        EXPECT_EQ(drawnAt("Canvas/btnQuit").has_value(), !phone);
        if (!phone) {
            press("Canvas/btnQuit");
            // Pressing Quit only raises a request; the world goes on running, which lets the loop
            // continue with the phone.
            EXPECT_TRUE(world.quitRequested());
        }
    }
}

// Writes pictures for a person to look at and compares them with nothing. For each screen shape it
// saves the title, the view, the preview and the grid, and it is skipped unless the folder is
// named in the environment.
TEST_F(LevelSelectView, Pictures) {
    const char* folder = std::getenv("PEBBLIX_UI_SHOTS");
    if (!folder) GTEST_SKIP() << "set PEBBLIX_UI_SHOTS to a folder to write the pictures";
    for (const uitest::ScreenShape& screen : uitest::SCREEN_SHAPES) {
        std::string error;
        platform::gl::GlRenderer::Settings settings;
        settings.levelsFolder = uitest::CONTENT / "levels";
        auto renderer = platform::OffscreenRenderer::open(screen.width, screen.height,
                                                          std::move(settings), &error);
        // Skipping returns from the whole test, so the remaining screen shapes are left out too.
        if (!renderer) GTEST_SKIP() << error;
        // The interface is laid out for the world's screen size, so it has to match the size the
        // renderer was opened with.
        world.setScreenSize({static_cast<float>(screen.width), static_cast<float>(screen.height)});
        world.setIsPhone(screen.phone);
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
        // Levels 1 and 2 are solved and level 3 is open but unsolved (0), so the pictures show
        // pads in different states.
        world.find("_MainGameController")->get<flow::ScoreKeeper>()->score[0] = 2;
        world.find("_MainGameController")->get<flow::ScoreKeeper>()->score[1] = 5;
        world.find("_MainGameController")->get<flow::ScoreKeeper>()->score[2] = 0;
        world.loadScene("LevelSelect");
        runner.stepSeconds(1);
        shoot("view");
        tapPad(2);
        runner.stepSeconds(1.5f);
        shoot("preview");
        // The preview is closed and given time to slide out, which keeps it off the picture of the
        // grid.
        press("Canvas/preview/btnClose");
        runner.stepSeconds(1.5f);
        press("Canvas/btnQuick");
        runner.step(2);
        shoot("chooser");
    }
}

} // namespace

// The settings file may hold any float; a place off the worlds' row would show no world at all.
TEST_F(LevelSelectView, AStoredPlaceOffTheWorldsRowComesBackIntoIt) {
    openFromTheTitle();
    // The limits come from the shipped scene, so the test still holds if worlds are added.
    const float first = scroller().min, last = scroller().max;
    const struct {
        const char* what;
        float stored;
    } cases[] = {
        {"not a number", std::nanf("")},
        {"endless", std::numeric_limits<float>::infinity()},
        {"endless to the left", -std::numeric_limits<float>::infinity()},
        {"far to the right", 1e30f},
        {"left of the first world", -5},
    };
    for (const auto& c : cases) {
        // Stored before the scene is loaded, because the view takes up its place on entering.
        prefs.setFloat("StartingPosition", c.stored);
        world.loadScene("LevelSelect");
        runner.stepSeconds(1.5f);
        const float x = cameraX();
        // Comparisons with a NaN are false, so a camera left at NaN fails this check as well.
        EXPECT_TRUE(x >= first && x <= last) << c.what << ": the view shows a world, at " << x;
        const float stored = prefs.getFloat("StartingPosition", -1);
        // A missing setting reads as -1, below the first world, and fails here too.
        EXPECT_TRUE(stored >= first && stored <= last) << c.what << ": stored mended, " << stored;
        // At the last world a step right does nothing, so the keys are tried to the left there:
        // from 72 to 64.
        const bool right = x < last;
        runner.tapKey(right ? engine::Key::D : engine::Key::A);
        runner.stepSeconds(1.5f);
        EXPECT_NEAR(cameraX(), right ? x + 8 : x - 8, 0.05f) << c.what << ": the arrows step";
    }
}
