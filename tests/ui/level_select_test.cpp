// The level select of the pause menu on the shipped scenes: its pages and arrows, the level
// buttons' texts, badges and locks, and going to a level, all pressed through the pointer.
#include "engine/render/ImageEffect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "flow/ScoreKeeper.h"
#include "platform/gl/FontFace.h"
#include "ui_test_support.h"

#include <cstdio>
#include <filesystem>

using uitest::InLevel;

namespace {

// Enters real levels, opens the pause menu and presses its level select by object path, then reads
// back texts, colours, active flags and the current page. Scores are written straight into the
// score keeper, mostly before the menu opens, so a test can have solved, open and locked levels
// without playing them. Waits are counted in frames or seconds of the headless runner, since
// loading, the intro and the rolls take several frames.
const std::string MENU = "Canvas/Menu/panel/box/";
const std::string SELECT = MENU + "lvlSelect/";

// Pages count from 0 and hold 12 levels each: level 12 gives (12 - 1) / 12 = page0/L12, and level
// 13 gives page1/L13.
std::string button(int level) {
    return SELECT + "page" + std::to_string((level - 1) / 12) + "/L" + std::to_string(level);
}

struct LevelSelectTest : InLevel {
    // The score list is indexed by level number less one, so score[1] belongs to level 2. In these
    // tests a positive value is a solve in that many moves and 0 is an open level.
    flow::ScoreKeeper& keeper() const {
        return *world.find("_MainGameController")->get<flow::ScoreKeeper>();
    }
    void openMenu() {
        press("Canvas/btnMenu");
        runner.step(20);
    }
    std::string movesOf(int level) const {
        return at(button(level) + "/txtMoves")->get<engine::UiText>()->text;
    }
};

// How wide a line of text is drawn, in interface units, from the font the game ships.
float drawnWidth(const std::string& line, float fontSize) {
    static const auto atlas = [] {
        std::string error;
        auto face = platform::gl::FontFace::load(platform::gl::FontFace::defaultPath(), &error);
        return face ? face->bake(48) : platform::gl::FontFace::Atlas{};
    }();
    float width = 0;
    for (char c : line)
        if (c >= 32 && c < 127 && !atlas.chars.empty())
            width += atlas.chars[static_cast<size_t>(c - 32)].advance;
    return width * fontSize / 48;
}

TEST_F(LevelSelectTest, EveryLevelNumberFitsItsButton) {
    enterLevel(1);
    for (int level = 1; level <= 120; ++level) {
        engine::SceneObject* number = at(button(level) + "/number");
        ASSERT_NE(number, nullptr) << level;
        const auto* text = number->get<engine::UiText>();
        const auto* rect = number->get<engine::UiRect>();
        EXPECT_LE(drawnWidth(text->text, text->fontSize), rect->size.x) << "Level " << level;
    }
}

TEST_F(LevelSelectTest, ArrowsTurnThePagesAndHideAtTheEnds) {
    enterLevel(1);
    openMenu();
    EXPECT_EQ(ui().currentPage, 0);
    EXPECT_FALSE(drawnAt(SELECT + "prevBtn")) << "nothing before the first page";
    ASSERT_TRUE(drawnAt(SELECT + "nextBtn"));
    // On each page the first level is page * 12 + 1, and page * 12 - 11 is the first level of the
    // page before. For page 1 these are levels 13 and 1.
    for (int page = 1; page <= 9; ++page) {
        press(SELECT + "nextBtn");
        EXPECT_EQ(ui().currentPage, page);
        EXPECT_TRUE(drawnAt(button(page * 12 + 1))) << page;
        EXPECT_FALSE(drawnAt(button(page * 12 - 11))) << "one page at a time";
    }
    EXPECT_FALSE(drawnAt(SELECT + "nextBtn")) << "nothing after the last page";
    press(SELECT + "prevBtn");
    EXPECT_EQ(ui().currentPage, 8);
    // The page numbers go straight to a page, and mark the one that shows.
    press(SELECT + "pageNumbers/p1");
    // The number buttons count from 1 and currentPage from 0, so p1 leads to page 0.
    EXPECT_EQ(ui().currentPage, 0);
    EXPECT_FALSE(drawnAt(SELECT + "prevBtn"));
    EXPECT_TRUE(at(SELECT + "pageNumbers/p1/current")->activeSelf());
    // p9 stands for page 8, the one shown just before the jump, so this checks that the old mark
    // was taken away.
    EXPECT_FALSE(at(SELECT + "pageNumbers/p9/current")->activeSelf());
    // Asked for a page that does not exist, the level select stays where it is.
    ui().btnJumpToPage(10);
    ui().btnJumpToPage(-1);
    EXPECT_EQ(ui().currentPage, 0);
}

TEST_F(LevelSelectTest, ButtonsShowResultsAgainstTheIdealWithTheirBadge) {
    enterLevel(1);
    // Level 2 (ideal 3) solved in exactly 3, level 3 (ideal 4) in one more, level 4 open.
    keeper().score[1] = 3;
    keeper().score[2] = 5;
    keeper().score[3] = 0;
    openMenu();
    struct Case {
        int level;
        std::string moves;
        const char* badge; // nullptr: no badge shows
        bool open;
    };
    for (const Case& c :
         {Case{2, "3/3", "UI/BadgePerfect", true}, Case{3, "5/4", "UI/BadgeSolved", true},
          Case{4, "-/5", nullptr, true}, Case{5, "-/" + movesOf(5).substr(2), nullptr, false}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(movesOf(c.level), c.moves);
        auto* badge = at(button(c.level) + "/badge")->get<engine::UiImage>();
        if (c.badge) {
            ASSERT_NE(badge->sprite, nullptr);
            EXPECT_EQ(badge->sprite->name, c.badge);
            EXPECT_EQ(badge->color.a, 1);
        } else {
            EXPECT_EQ(badge->color.a, 0);
        }
        // A locked button still takes a press (to say it is locked) but looks dimmed.
        const auto* pressable = at(button(c.level))->get<engine::UiButton>();
        EXPECT_EQ(pressable->normalColor == engine::Rgba::white(), c.open);
        auto* moves = at(button(c.level) + "/txtMoves")->get<engine::UiText>();
        EXPECT_EQ(moves->color.r, c.open ? 0 : 1) << "black text when open, white when locked";
    }
}

TEST_F(LevelSelectTest, ALockedOrMissingLevelRefusesAPress) {
    enterLevel(1);
    // A level opened in the save file that does not ship (yet): the first one on page 2 or
    // later without a level file.
    int missing = 0;
    for (int n = 13; n <= 120 && missing == 0; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "levels/Level%03d.level", n);
        if (!std::filesystem::exists(uitest::CONTENT / name)) missing = n;
    }
    openMenu();
    press(button(5));
    EXPECT_TRUE(ui().isPaused) << "a locked level is not entered";
    // A locked button is greyed; its number turns light to stay readable, an open one's not.
    runner.step();
    auto colourOf = [&](int level) {
        return at(button(level) + "/number")->get<engine::UiText>()->color;
    };
    EXPECT_EQ(colourOf(5), engine::Rgba::white());
    EXPECT_NE(colourOf(1), engine::Rgba::white());
    if (missing == 0) return; // every level ships
    keeper().score[static_cast<size_t>(missing - 1)] = 0;
    for (int page = 0; page < (missing - 1) / 12; ++page) press(SELECT + "nextBtn");
    EXPECT_NE(at(button(missing))->get<engine::UiButton>()->normalColor, engine::Rgba::white());
    press(button(missing));
    runner.step(60);
    EXPECT_TRUE(ui().isPaused);
    EXPECT_EQ(main().currentLevel, 1);
    EXPECT_EQ(activeLevel()->object().name(), "Level001");
}

TEST_F(LevelSelectTest, ChoosingALevelGoesThereAndItsResultWaitsOnItsButton) {
    enterLevel(1);
    keeper().score[2] = 0; // level 3 open
    openMenu();
    press(button(3));
    EXPECT_FALSE(ui().isPaused);
    ASSERT_TRUE(runner.stepUntil(
        [&] { return activeLevel() && activeLevel()->object().name() == "Level003"; }, 600));
    EXPECT_EQ(main().currentLevel, 3);
    // Level 1's result is written while level 3 is the active level, so its button has to pick the
    // score up when the menu next opens.
    keeper().score[0] = 2;
    runner.step(30);
    // Space cuts the intro short. The level's own isPaused, a different flag from the interface's,
    // then tells when play begins.
    runner.tapKey(engine::Key::Space);
    ASSERT_TRUE(runner.stepUntil([&] { return !activeLevel()->isPaused; }, 900));
    runner.stepSeconds(1.5f);
    openMenu();
    EXPECT_EQ(movesOf(1), "2/2");
}

TEST_F(LevelSelectTest, TheWorldsLastLevelOpensTheMenuOnTheLevelSelect) {
    enterLevel(12);
    ASSERT_TRUE(activeLevel()->willOpenLevelSelect);
    ui().showResults(level::Rating::Perfect, activeLevel()->willOpenLevelSelect);
    runner.step(2);
    press("Canvas/Results/panel/box/btnNext");
    EXPECT_EQ(main().currentLevel, 12) << "no fade to a level of a world not chosen";
    EXPECT_TRUE(ui().isPaused);
    EXPECT_TRUE(at(MENU + "lvlSelect")->activeSelf());
    EXPECT_EQ(ui().currentPage, 0) << "the page of the level just solved";
    EXPECT_FALSE(at(MENU + "playBtn")->get<engine::UiButton>()->interactable);
}

TEST_F(LevelSelectTest, TheBlurCoversTheBoardOnlyWhileTheMenuDoes) {
    enterLevel(1);
    auto* effect = world.find("MainCamera")->get<engine::ImageEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->enabled) << "the board is seen plainly while playing";
    openMenu();
    EXPECT_TRUE(effect->enabled);
    // The menu can be left by resuming or by restarting, and each way has to switch the blur off,
    // so both are tried.
    press(MENU + "playBtn");
    EXPECT_FALSE(effect->enabled);
    openMenu();
    press(MENU + "btnReset");
    EXPECT_FALSE(effect->enabled);
}

TEST_F(LevelSelectTest, RestartFromTheMenuClosesIt) {
    enterLevel(1);
    // This roll gives the restart something to undo, so that a MoveCount of 0 further down means
    // more than a level never played.
    runner.tapKey(engine::Key::Up);
    runner.stepSeconds(1);
    openMenu();
    ui::UIController& controller = ui(); // the interface hides while the intro runs again
    press(MENU + "btnReset");
    runner.step(30);
    EXPECT_FALSE(controller.isPaused);
    EXPECT_EQ(activeLevel()->MoveCount, 0);
    runner.tapKey(engine::Key::Space); // past the intro
    ASSERT_TRUE(runner.stepUntil([&] { return !activeLevel()->isPaused; }, 900));
    runner.step(30);
    EXPECT_FALSE(drawnAt(MENU + "playBtn")) << "the menu is gone";
    runner.tapKey(engine::Key::Up);
    runner.stepSeconds(1);
    EXPECT_EQ(activeLevel()->MoveCount, 1) << "the level plays again";
}

// Whatever is pressed in the menu, one panel shows: the level select, the settings or the help.
TEST_F(LevelSelectTest, TheMenuShowsOnePanelAtATime) {
    enterLevel(1);
    runner.tapKey(engine::Key::Escape);
    runner.step(20);
    struct Press {
        std::string button; // empty: the menu as it opened
        const char* shows;
    };
    for (const Press& p :
         {Press{"", "lvlSelect"}, Press{"configBtn", "configMenu"}, Press{"btnHelp", "defaultMenu"},
          Press{"configBtn", "configMenu"}, Press{"lvlBtn", "lvlSelect"},
          Press{"btnHelp", "defaultMenu"}, Press{"btnHelp", "lvlSelect"}}) {
        SCOPED_TRACE(p.button);
        if (!p.button.empty()) press(MENU + p.button);
        for (const char* panel : {"lvlSelect", "configMenu", "defaultMenu"})
            EXPECT_EQ(at(MENU + panel)->activeSelf(), std::string(panel) == p.shows) << panel;
        // The settings button and the levels button stand in the same place, one at a time.
        EXPECT_NE(at(MENU + "configBtn")->activeSelf(), at(MENU + "lvlBtn")->activeSelf());
    }
}

// After a world's last level, Next opens the menu with nothing to go back to; Restart there
// plays the level again, and from then on the menu's Play and Escape work as ever.
TEST_F(LevelSelectTest, RestartAfterAWorldsLastLevelGivesPlayAndEscapeBack) {
    enterLevel(12);
    ui().worldsScene.clear(); // the menu's level select, not the worlds' view
    ui().showResults(level::Rating::Perfect, true);
    runner.step(2);
    press("Canvas/Results/panel/box/btnNext");
    ASSERT_TRUE(ui().isPaused);
    EXPECT_FALSE(at(MENU + "playBtn")->get<engine::UiButton>()->interactable);
    press(MENU + "btnReset");
    runner.step(30);
    runner.tapKey(engine::Key::Space); // past the intro
    ASSERT_TRUE(runner.stepUntil([&] { return !activeLevel()->isPaused; }, 900));
    runner.stepSeconds(1.5f);
    runner.tapKey(engine::Key::Escape);
    runner.step(20);
    ASSERT_TRUE(ui().isPaused) << "Escape opens the menu";
    EXPECT_TRUE(at(MENU + "playBtn")->get<engine::UiButton>()->interactable);
    runner.tapKey(engine::Key::Escape);
    runner.step(20);
    EXPECT_FALSE(ui().isPaused) << "and closes it";
    EXPECT_FALSE(activeLevel()->isPaused);
}

TEST_F(LevelSelectTest, EscapeOnTheResultsGoesOnAsNextDoes) {
    enterLevel(1);
    ui().showResults(level::Rating::Perfect, false);
    runner.step(2);
    runner.tapKey(engine::Key::Escape);
    runner.step(2);
    EXPECT_FALSE(ui().isShowingResults);
    ASSERT_TRUE(runner.stepUntil(
        [&] { return activeLevel() && activeLevel()->object().name() == "Level002"; }, 600));
}

TEST_F(LevelSelectTest, TheMenuOpensOnTheWorldBeingPlayed) {
    enterLevel(14);
    openMenu();
    EXPECT_EQ(ui().currentPage, 1);
    press(SELECT + "pageNumbers/p5");
    ASSERT_EQ(ui().currentPage, 4);
    press(MENU + "playBtn");
    runner.step(20);
    openMenu();
    EXPECT_EQ(ui().currentPage, 1) << "the page of level 14, not the one looked at last";
    EXPECT_TRUE(drawnAt(button(14)));
}

TEST_F(LevelSelectTest, ALockedLevelSaysWhatOpensIt) {
    enterLevel(1);
    openMenu();
    auto* note = at(SELECT + "lockedNote")->get<engine::UiText>();
    EXPECT_EQ(note->text, "");
    press(button(5));
    EXPECT_EQ(note->text, "Level 5 is locked: solve the levels before it to open it");
    EXPECT_TRUE(ui().isPaused);
    runner.stepSeconds(ui::UIController::LOCKED_NOTE_SECONDS + 0.1f);
    EXPECT_EQ(note->text, "") << "the note goes after a while";
}

} // namespace
