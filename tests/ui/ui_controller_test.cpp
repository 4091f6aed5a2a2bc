// The interface on the shipped scenes: results and next level, undo and restart, the pause
// menu and its settings, the dialogs and the credits, each pressed through the pointer.
#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiToggle.h"
#include "flow/ScoreKeeper.h"
#include "ui_test_support.h"

#include <algorithm>

using uitest::InLevel;

namespace {

// HUD stops at the canvas itself, so the counters sit at HUD + "HUD/moveCounter". Each prefix ends
// in a slash because at() splits a path there, and without it two names would run together and the
// lookup would give null.
const std::string HUD = "Canvas/";
const std::string RESULTS = "Canvas/Results/panel/box/";
const std::string MENU = "Canvas/Menu/panel/box/";

// The object must exist and carry a UiText, as neither pointer is checked.
std::string text(engine::SceneObject* o) { return o->get<engine::UiText>()->text; }

// Level 1 is solved by rolling up twice, so both the move counter and the ideal count must read 2,
// which earns the Perfect rating. Solving it does not close a world, so worldComplete stays
// inactive.
TEST_F(InLevel, TheResultsShowTheLevelsCountersAndNextGoesToTheNextLevel) {
    enterLevel(1);
    // drawnAt() gives nothing for an element that is not drawn, whereas at() finds inactive
    // objects too. That is why visibility is tested with the one and activeSelf() with the other.
    EXPECT_FALSE(drawnAt(RESULTS + "btnNext")) << "hidden until the level is solved";
    runner.tapKey(engine::Key::Up);
    // The roll needs these frames to get under way. Without them the wait below could see isMoving
    // still false from before the key and end at once.
    runner.step(2);
    ASSERT_TRUE(runner.stepUntil([&] { return !activeLevel()->isMoving; }, 600));
    runner.tapKey(engine::Key::Up);
    ASSERT_TRUE(runner.stepUntil([&] { return ui().isShowingResults; }, 900));
    runner.step(2);
    EXPECT_EQ(text(at(RESULTS + "resultsMoveCounter")), "2");
    EXPECT_EQ(text(at(RESULTS + "resultsIdealMoves")), "2");
    EXPECT_EQ(text(at(RESULTS + "resultsRating")), level::ratingText(level::Rating::Perfect));
    EXPECT_FALSE(at(RESULTS + "worldComplete")->activeSelf());

    press(RESULTS + "btnNext");
    EXPECT_FALSE(ui().isShowingResults);
    EXPECT_FALSE(ui().isPaused);
    // activeLevel() is null while no level controller is in the scene, so the condition tests it
    // before reading the name.
    ASSERT_TRUE(runner.stepUntil(
        [&] { return activeLevel() && activeLevel()->object().name() == "Level002"; }, 600));
    EXPECT_EQ(main().currentLevel, 2);
    runner.step(2);
    EXPECT_FALSE(drawnAt(RESULTS + "btnNext"));
}

TEST_F(InLevel, EnterOnTheResultsGoesOnAsNextDoes) {
    enterLevel(1);
    // Enter is tapped before the level is solved to show that it moves on only from the results,
    // not from play.
    runner.tapKey(engine::Key::Enter);
    runner.step(2);
    EXPECT_EQ(main().currentLevel, 1) << "in play Enter is nothing";
    for (int roll = 0; roll < 2; ++roll) {
        runner.tapKey(engine::Key::Up);
        runner.step(2);
        ASSERT_TRUE(runner.stepUntil([&] { return !activeLevel()->isMoving; }, 600));
    }
    ASSERT_TRUE(runner.stepUntil([&] { return ui().isShowingResults; }, 900));
    runner.tapKey(engine::Key::Enter);
    runner.step(2);
    EXPECT_FALSE(ui().isShowingResults);
    ASSERT_TRUE(runner.stepUntil(
        [&] { return activeLevel() && activeLevel()->object().name() == "Level002"; }, 600));
}

TEST_F(InLevel, UndoTakesBackAMoveAndRestartBeginsTheLevelAgain) {
    enterLevel(1);
    runner.tapKey(engine::Key::Up);
    runner.stepSeconds(1);
    ASSERT_EQ(activeLevel()->MoveCount, 1);
    EXPECT_EQ(text(at(HUD + "HUD/moveCounter")), "1");

    // The move is counted before the die has necessarily come to rest, so the test waits for it to
    // stop before it presses undo.
    ASSERT_TRUE(runner.stepUntil([&] { return !activeLevel()->isMoving; }, 600));
    ASSERT_TRUE(at(HUD + "btnUndo")->get<engine::UiButton>()->interactable);
    press(HUD + "btnUndo");
    // On failure the size of _movement and the paused flag are printed with no gap, for example
    // "1false".
    EXPECT_EQ(activeLevel()->MoveCount, 0)
        << activeLevel()->_movement.size() << activeLevel()->isPaused;
    runner.step();
    EXPECT_EQ(text(at(HUD + "HUD/moveCounter")), "0");

    runner.tapKey(engine::Key::Up);
    runner.stepSeconds(1);
    ASSERT_EQ(activeLevel()->MoveCount, 1);
    // A move is made first so that the zero below shows a reset. The paused flag is read straight
    // after the press, while the restarted intro is still running.
    press(HUD + "btnReset");
    EXPECT_EQ(activeLevel()->MoveCount, 0);
    EXPECT_TRUE(activeLevel()->isPaused) << "the intro runs again";
}

TEST_F(InLevel, ThePauseMenuBlocksTheLevelAndSlidesTheControlsAway) {
    enterLevel(1);
    press(HUD + "btnMenu");
    EXPECT_TRUE(ui().isPaused);
    EXPECT_TRUE(activeLevel()->isPaused);
    EXPECT_TRUE(at(HUD + "btnMenu")->get<engine::UiButton>()->interactable == false);
    runner.step(2);
    ASSERT_TRUE(drawnAt(MENU + "playBtn"));
    EXPECT_FALSE(drawnAt(MENU + "configMenu")) << "the default panel first";
    // A second is the same wait that brings MoveCount to 1 in the undo test, so a count of 0 here
    // means the key was refused, not that it had yet to take effect.
    runner.tapKey(engine::Key::Up);
    runner.stepSeconds(1);
    EXPECT_EQ(activeLevel()->MoveCount, 0) << "no moves while paused";

    press(MENU + "playBtn");
    EXPECT_FALSE(ui().isPaused);
    EXPECT_FALSE(activeLevel()->isPaused);
    // The flags clear within the frames press() steps, but the menu is given a second to leave the
    // screen before it is checked as no longer drawn.
    runner.stepSeconds(1);
    EXPECT_FALSE(drawnAt(MENU + "playBtn"));
    EXPECT_TRUE(at(HUD + "btnMenu")->get<engine::UiButton>()->interactable);
}

// Escape, as a phone's back button: the way into the menu in play, and the way back out of
// whatever is uppermost.
TEST_F(InLevel, EscapeOpensTheMenuAndGoesBackFromTheDialogAndTheMenu) {
    enterLevel(1);
    auto escape = [&] {
        runner.tapKey(engine::Key::Escape);
        runner.step(3);
    };
    escape();
    ASSERT_TRUE(ui().isPaused) << "Escape in play opens the menu";
    // Waiting a whole second shows that one tap of Escape is not taken twice, once to open the
    // menu and again to close it.
    runner.stepSeconds(1);
    ASSERT_TRUE(drawnAt(MENU + "playBtn")) << "and it stays open";

    press(MENU + "btnQuitGame");
    ASSERT_TRUE(at(MENU + "dialogBox")->activeSelf());
    escape();
    EXPECT_FALSE(at(MENU + "dialogBox")->activeSelf()) << "the dialog's No first";
    EXPECT_TRUE(ui().isPaused) << "the menu beneath stays";
    // Backing out of the quit dialog has to count as No, so no quit may have been requested.
    EXPECT_FALSE(world.quitRequested());

    escape();
    EXPECT_FALSE(ui().isPaused);
    EXPECT_FALSE(activeLevel()->isPaused);
    runner.stepSeconds(1);
    runner.tapKey(engine::Key::Up);
    runner.stepSeconds(1);
    EXPECT_EQ(activeLevel()->MoveCount, 1) << "play goes on";
}

TEST_F(InLevel, InTheMenuTheArrowKeysMoveAFocusAndEnterPressesIt) {
    enterLevel(1);
    auto key = [&](engine::Key k) {
        runner.tapKey(k);
        runner.step(3);
    };
    key(engine::Key::Escape);
    runner.stepSeconds(1);
    // The first arrow only brings the focus into view on Play. It takes a second one to move it on
    // to configBtn.
    key(engine::Key::Right);
    auto focused = [&](const std::string& path) {
        return at(path)->get<engine::UiButton>()->isFocused();
    };
    EXPECT_TRUE(focused(MENU + "playBtn")) << "the first press shows the focus on Play";
    key(engine::Key::Right);
    EXPECT_TRUE(focused(MENU + "configBtn"));
    key(engine::Key::Enter);
    EXPECT_TRUE(drawnAt(MENU + "configMenu/music")) << "Enter opened the settings";
    EXPECT_EQ(activeLevel()->MoveCount, 0) << "the arrows were the menu's";
    // Unlike the dialog, the settings are not a layer of their own: a single Escape from them
    // closes the whole menu.
    key(engine::Key::Escape);
    EXPECT_FALSE(ui().isPaused);
    runner.stepSeconds(1);
    key(engine::Key::Up);
    runner.stepSeconds(1);
    EXPECT_EQ(activeLevel()->MoveCount, 1) << "in play the arrows roll again";
    EXPECT_FALSE(focused(MENU + "configBtn")) << "and the focus let go";
}

TEST_F(InLevel, SettingsReachConfigurationAndThePreferences) {
    enterLevel(1);
    press(HUD + "btnMenu");
    press(MENU + "configBtn");
    ASSERT_TRUE(drawnAt(MENU + "configMenu/music"));
    // The settings and the level select take turns in the same menu: opening one hides the other
    // and shows the button that leads back to it.
    EXPECT_TRUE(at(MENU + "lvlBtn")->activeSelf());
    EXPECT_FALSE(at(MENU + "lvlSelect")->activeSelf());

    // Music: drag from the middle to a quarter.
    runner.pressMouseAt(runner.frame() + 1, 0, pointIn(MENU + "configMenu/music", 0.5f));
    runner.step();
    // The pointer moves while the button is still held. Press, move and release each get a frame
    // of their own, so the slider sees a drag and not a single tap.
    world.input().setPointer(pointIn(MENU + "configMenu/music", 0.25f));
    runner.step();
    runner.releaseMouseAt(runner.frame() + 1, 0, pointIn(MENU + "configMenu/music", 0.25f));
    runner.step();
    EXPECT_NEAR(config().musicVolume, 0.25f, 0.01f);
    // The default of -1 is no valid volume, so a key that was never written fails the check
    // instead of passing by chance. The toggles below use it the same way.
    EXPECT_NEAR(prefs.getFloat("musicVolume", -1), 0.25f, 0.01f);

    // A tap without a drag must set the slider too: a point eight tenths along its width gives
    // 0.8, within a hundredth.
    runner.tapMouse(pointIn(MENU + "configMenu/sfx", 0.8f));
    runner.step(2);
    EXPECT_NEAR(config().sfxVolume, 0.8f, 0.01f);
    EXPECT_NEAR(prefs.getFloat("sfxVolume", -1), 0.8f, 0.01f);

    press(MENU + "configMenu/colour");
    EXPECT_TRUE(config().colourblind);
    EXPECT_EQ(prefs.getInt("colourblind", -1), 1);
    press(MENU + "configMenu/env");
    EXPECT_TRUE(config().hideEnv);
    EXPECT_EQ(prefs.getInt("hideEnv", -1), 1);
    // Pressing the toggle again shows that switching off is stored as 0 as well, and not only
    // switching on.
    press(MENU + "configMenu/env");
    EXPECT_FALSE(config().hideEnv);
    EXPECT_EQ(prefs.getInt("hideEnv", -1), 0);

    // Closing the menu restores its default panels.
    press(MENU + "playBtn");
    EXPECT_FALSE(at(MENU + "configMenu")->activeSelf());
    EXPECT_TRUE(at(MENU + "lvlSelect")->activeSelf());
    EXPECT_TRUE(at(MENU + "configBtn")->activeSelf());
    EXPECT_FALSE(at(MENU + "lvlBtn")->activeSelf());
}

// The settings' see-through dice show each kind of die in its own colour, faint, and switched
// off give every die its look back; another scene has the dice as they were made.
TEST_F(InLevel, SeeThroughDiceKeepTheirOwnColours) {
    enterLevel(1);
    // Each entry pairs the live material with a copy of its look taken before anything is changed.
    // The copy is what the later comparisons measure against.
    std::vector<std::pair<engine::Material*, engine::Material>> made;
    for (engine::Material* m : ui().diceMaterials) {
        ASSERT_NE(m, nullptr);
        made.emplace_back(m, *m);
    }
    ASSERT_FALSE(made.empty());
    press(HUD + "btnMenu");
    press(MENU + "configBtn");
    press(MENU + "configMenu/seeThrough");
    ASSERT_TRUE(ui().transparencyOn);
    for (auto& [m, look] : made) {
        SCOPED_TRACE(m->name);
        EXPECT_TRUE(m->transparent);
        EXPECT_EQ(m->color.r, look.color.r);
        EXPECT_EQ(m->color.b, look.color.b);
        // The alpha is scaled, not replaced: a material made with alpha 1 ends at
        // SEE_THROUGH_ALPHA itself, and one made at 0.5 ends at half of it.
        EXPECT_FLOAT_EQ(m->color.a, look.color.a * ui::UIController::SEE_THROUGH_ALPHA);
    }
    press(MENU + "configMenu/seeThrough");
    for (auto& [m, look] : made) EXPECT_EQ(*m, look) << m->name;
    // The effect is switched on again so that leaving the scene has something to undo. The
    // materials outlive the scene, and the last loop still reads them through the saved pointers.
    press(MENU + "configMenu/seeThrough");
    main().fadeToScene("LevelSelect");
    ASSERT_TRUE(runner.stepUntil([&] { return world.activeSceneName() == "LevelSelect"; }, 120));
    for (auto& [m, look] : made) EXPECT_EQ(*m, look) << "another scene, " << m->name;
}

TEST_F(InLevel, TheSettingsPanelShowsTheStoredSettings) {
    // The preferences are filled before enterLevel() starts the game, so the panel has to take
    // these values from the store. The hideEnv key is left unset, which must read as off.
    prefs.setFloat("musicVolume", 0.3f);
    prefs.setInt("colourblind", 1);
    enterLevel(1);
    // The menu is never opened here. The controls can still be read because at() finds inactive
    // objects.
    EXPECT_FLOAT_EQ(at(MENU + "configMenu/music")->get<engine::UiSlider>()->value, 0.3f);
    EXPECT_TRUE(at(MENU + "configMenu/colour")->get<engine::UiToggle>()->isOn);
    EXPECT_FALSE(at(MENU + "configMenu/env")->get<engine::UiToggle>()->isOn);
}

TEST_F(InLevel, TheQuitDialogAsksFirst) {
    enterLevel(1);
    press(HUD + "btnMenu");
    press(MENU + "btnQuitGame");
    ASSERT_TRUE(drawnAt(MENU + "dialogBox/frame/quitDialog/btnConfirm"));
    // The quit and clear dialogs share one frame and one Cancel button, so only the part that was
    // asked for may be active.
    EXPECT_FALSE(at(MENU + "dialogBox/frame/clearDialog")->activeSelf());
    press(MENU + "dialogBox/frame/btnCancel");
    EXPECT_FALSE(at(MENU + "dialogBox")->activeSelf());
    EXPECT_FALSE(world.quitRequested());
    press(MENU + "btnQuitGame");
    press(MENU + "dialogBox/frame/quitDialog/btnConfirm");
    EXPECT_TRUE(world.quitRequested());
}

TEST_F(InLevel, ClearingProgressStartsAgainFromLevelOne) {
    // Starting from level 3 makes the return to level 1 a visible change, just as the stored 1
    // below makes the cleared 0 one.
    enterLevel(3);
    prefs.setInt("didSeeCredits", 1);
    press(HUD + "btnMenu");
    press(MENU + "configBtn");
    press(MENU + "configMenu/btnClear");
    ASSERT_TRUE(drawnAt(MENU + "dialogBox/frame/clearDialog/btnConfirm"));
    // This is press() with two frames instead of three, since the checks below look for the moment
    // when the bootstrap scene is the active one.
    runner.tapMouse(pointIn(MENU + "dialogBox/frame/clearDialog/btnConfirm"));
    runner.step(2);
    EXPECT_EQ(main().currentLevel, 1);
    EXPECT_EQ(prefs.getInt("didSeeCredits", -1), 0);
    EXPECT_EQ(world.activeSceneName(), flow::BOOTSTRAP_SCENE);
}

TEST_F(InLevel, TheLastLevelRunsTheCreditsOnceUntilProgressIsCleared) {
    enterLevel(1);
    main().currentLevel = 120; // as if the last level had just been solved
    ui().showResults(level::Rating::Perfect, true);
    runner.step(2);
    EXPECT_TRUE(at(RESULTS + "worldComplete")->activeSelf());
    press(RESULTS + "btnNext");
    EXPECT_TRUE(ui().isShowingCredits);
    EXPECT_EQ(prefs.getInt("didSeeCredits", 0), 1);
    // Play is disabled because the solved level is not one to return to: the player has to pick a
    // level first.
    EXPECT_FALSE(at(MENU + "playBtn")->get<engine::UiButton>()->interactable);
    ASSERT_TRUE(drawnAt("Canvas/Credits/btnBack"));
    // The first line shows at once, near the bottom of the screen (720 units high here), and
    // the lines rise a hundred units a second.
    auto* scroller = at("Canvas/Credits/scroller")->get<engine::UiRect>();
    auto* words = at("Canvas/Credits/scroller")->get<engine::UiText>();
    // Lines are newlines plus one, so a text with two newlines counts as three lines.
    const float lines =
        static_cast<float>(std::count(words->text.begin(), words->text.end(), '\n') + 1);
    // The anchored position is the middle of the text, so half its height is added to reach the
    // top line. With 40 lines of size 20 at y = -720, the top is at -720 + 400 = -320, which lies
    // between the limits of -350 and -300 below.
    const float firstLine = scroller->anchoredPosition.y + lines * words->fontSize / 2;
    EXPECT_GT(firstLine, -360 + words->fontSize * 0.5f);
    EXPECT_LT(firstLine, -360 + words->fontSize * 3);
    const float before = scroller->anchoredPosition.y;
    runner.stepSeconds(2);
    // The tolerance of 5 units is a twentieth of a second of scrolling.
    EXPECT_NEAR(scroller->anchoredPosition.y - before, 100 * 2, 5);
    // After one level the player is thanked for playing, not for playing every level.
    EXPECT_EQ(words->text.find("every level"), std::string::npos);
    EXPECT_NE(words->text.find("Thank you for playing!"), std::string::npos);
    EXPECT_NE(words->text.find("DejaVu"), std::string::npos) << "the font is credited";

    press("Canvas/Credits/btnBack");
    EXPECT_FALSE(ui().isShowingCredits);
    EXPECT_TRUE(ui().isPaused) << "back in the pause menu";
    EXPECT_TRUE(at("Canvas/Menu")->activeSelf());

    // Again: the menu opens on the last page instead, when content gives no worlds' view.
    // (Play stays disabled until a level is picked, so the menu is closed from code here.)
    ui().worldsScene.clear();
    ui().btnHideMenu();
    runner.step(2);
    // The first showing stored didSeeCredits as 1, so the same finish must now skip the credits.
    ui().showResults(level::Rating::Perfect, true);
    runner.step(2);
    press(RESULTS + "btnNext");
    EXPECT_FALSE(ui().isShowingCredits);
    EXPECT_TRUE(ui().isPaused);
    // The level is still 120, which pageOfLevel() puts on page 9. The level is printed if the page
    // differs.
    EXPECT_EQ(ui().currentPage, 9) << main().currentLevel;
}

TEST_F(InLevel, WithoutAWorldsViewAWorldClosingLevelOpensTheMenuWhereThePlayerGoesOn) {
    enterLevel(1);
    // With no worlds' scene named, Next after a world-closing level falls back to the pause menu.
    ui().worldsScene.clear();
    ui().showResults(level::Rating::WellDone, true);
    runner.step(2);
    press(RESULTS + "btnNext");
    EXPECT_TRUE(ui().isPaused);
    EXPECT_FALSE(at(MENU + "playBtn")->get<engine::UiButton>()->interactable);
    // Level 2 is open, as solving level 1 would have left it.
    world.find("_MainGameController")->get<flow::ScoreKeeper>()->score[1] = 0;
    // Scores are indexed from zero, so score[1] is level 2. The level select needs a frame to take
    // in the change before its button is looked for.
    runner.step();
    ASSERT_TRUE(drawnAt(MENU + "lvlSelect/page0/L2"));
    press(MENU + "lvlSelect/page0/L2");
    EXPECT_FALSE(ui().isPaused);
    ASSERT_TRUE(runner.stepUntil(
        [&] { return activeLevel() && activeLevel()->object().name() == "Level002"; }, 600));
    // Play was disabled while a level had to be picked, and must work again once one has been
    // entered.
    EXPECT_TRUE(at(MENU + "playBtn")->get<engine::UiButton>()->interactable);
}

struct PageCase {
    int level, page;
};
// This suite does without the InLevel fixture because pageOfLevel() is static and needs no world.
class LevelSelectPage : public ::testing::TestWithParam<PageCase> {};

TEST_P(LevelSelectPage, ThePageHoldsTheLevel) {
    EXPECT_EQ(ui::UIController::pageOfLevel(GetParam().level), GetParam().page);
}

// Pages hold twelve levels and count from zero, so (12 - 1) / 12 gives 0 and (13 - 1) / 12 gives
// 1. Levels 121 and 130 would come to page 10 and are held at 9, the last page.
INSTANTIATE_TEST_SUITE_P(Levels, LevelSelectPage,
                         ::testing::Values(PageCase{1, 0}, PageCase{12, 0}, PageCase{13, 1},
                                           PageCase{120, 9}, PageCase{121, 9}, PageCase{130, 9}));

} // namespace
