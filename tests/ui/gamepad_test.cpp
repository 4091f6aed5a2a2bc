// A gamepad on the shipped scenes: in play the D-pad rolls, the shoulders choose the
// die, B undoes, Y hints and Start opens the menu; in the menu and on the results panel the
// D-pad moves a focus between the buttons, A presses it and B goes back.
#include "engine/ui/UiButton.h"
#include "flow/GameScenes.h"
#include "input/ButtonControls.h"
#include "level/LevelHint.h"
#include "ui_test_support.h"

#include <cmath>
#include <optional>
#include <utility>

using engine::PadButton;
using uitest::InLevel;

namespace {

// The prefix ends in a slash, so a button's name is appended directly: RESULTS + "btnNext" is the
// full path that focused() looks up.
const std::string RESULTS = "Canvas/Results/panel/box/";
const std::string MENU = "Canvas/Menu/panel/box/";

// Steers the game by pad and reads the outcome from the level or from the focused button. Once a
// level is up, use tap(), which also waits for the dice; on the title and in the level select use
// push() or runner.tapPad(), because settle() dereferences activeLevel().
struct Gamepad : InLevel {
    // Rounds the die's x and z to the nearest whole cell, so a position such as 2.9999 counts as 3
    // where a plain cast would give 2. The pairs can then be compared exactly.
    std::pair<int, int> cell(size_t die) const {
        engine::Vec3 p = activeLevel()->_dice.at(die)->transform().position();
        return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.z))};
    }
    input::ButtonControls& controls() const {
        return *activeLevel()->object().get<input::ButtonControls>();
    }
    void tap(PadButton b) {
        runner.tapPad(b);
        runner.step(3);
        settle();
    }
    // A press where there is no level to wait for.
    void push(PadButton b) {
        runner.tapPad(b);
        runner.step(3);
    }
    // A failed ASSERT returns from this helper alone; the test that called it runs on with the die
    // still moving.
    void settle() {
        ASSERT_TRUE(runner.stepUntil([&] { return !activeLevel()->isMoving; }, 600));
    }
    // The focused control's centre on screen.
    std::optional<engine::Vec2> focusAt() const {
        // Stays empty when no button holds the focus, which callers must check. Corners (100, 40)
        // and (300, 80) give the centre (200, 60).
        std::optional<engine::Vec2> found;
        engine::forEachInterfaceElement(
            world, world.screenSize(), [&](engine::SceneObject& o, const engine::ScreenRect& r) {
                if (auto* b = o.get<engine::UiButton>(); b && b->isFocused())
                    found = (r.min + r.max) * 0.5f;
            });
        return found;
    }
    // As a player steers: towards the button along the longer way first, the other way when
    // that one goes nowhere.
    void steerFocusTo(const std::string& path) {
        // The goal is read once, before the first press, so the target must not move while the
        // focus is being steered.
        const engine::Vec2 goal = pointIn(path);
        // After 60 presses the loop ends without reporting anything, so a caller that depends on
        // arriving has to check focused() itself.
        for (int presses = 0; presses < 60 && !focused(path); ++presses) {
            auto from = focusAt();
            if (!from) {
                // Without a focus there is no position to steer from; this press brings one out
                // and counts as one of the 60.
                push(PadButton::DpadDown);
                continue;
            }
            engine::Vec2 d = goal - *from;
            PadButton along = d.x > 0 ? PadButton::DpadRight : PadButton::DpadLeft;
            PadButton across = d.y > 0 ? PadButton::DpadUp : PadButton::DpadDown;
            // Screen y grows upwards. From (100, 300) to (140, 100) d is (40, -200): Right and
            // Down are swapped, so Down is tried first and Right is the fallback. On a tie the
            // horizontal way stays first.
            if (std::abs(d.y) > std::abs(d.x)) std::swap(along, across);
            push(along);
            // Tries the other way only when the focus is exactly where it was. If the first press
            // left no focus at all, the next round brings it back.
            if (auto now = focusAt(); now && now->x == from->x && now->y == from->y) push(across);
        }
    }
    bool focused(const std::string& path) const {
        return at(path)->get<engine::UiButton>()->isFocused();
    }
};

TEST_F(Gamepad, TheDpadRollsTheShouldersChooseTheDieBUndoesAndYHints) {
    enterLevel(4); // two dice on one road, the first free to roll right
    // Both cells are read before any roll, so the expectations hold wherever the level places its
    // dice.
    const auto start0 = cell(0), start1 = cell(1);
    tap(PadButton::DpadRight);
    EXPECT_EQ(cell(0), std::make_pair(start0.first + 1, start0.second));
    EXPECT_EQ(activeLevel()->MoveCount, 1);

    tap(PadButton::RightShoulder);
    EXPECT_EQ(controls()._selectedDice, 1);
    tap(PadButton::DpadRight);
    EXPECT_EQ(cell(1), std::make_pair(start1.first + 1, start1.second));
    tap(PadButton::B);
    EXPECT_EQ(cell(1), start1) << "B takes the move back";
    // Two rolls were counted, one for each die; undoing the second leaves the first.
    EXPECT_EQ(activeLevel()->MoveCount, 1);
    tap(PadButton::LeftShoulder);
    EXPECT_EQ(controls()._selectedDice, 0);
    tap(PadButton::LeftShoulder);
    EXPECT_EQ(controls()._selectedDice, 1) << "from the first die back round to the last";

    tap(PadButton::Y);
    auto* hint = activeLevel()->object().get<level::LevelHint>();
    EXPECT_TRUE(hint->used());
    // The search may still be running or may already have ended, so both 0 + 1 and 1 + 0 pass.
    EXPECT_EQ(hint->stage() + (hint->searching() ? 1 : 0), 1) << "Y asks as H does";
}

TEST_F(Gamepad, StartOpensTheMenuWhereTheDpadMovesAFocusThatAPressesAndBCloses) {
    enterLevel(4);
    tap(PadButton::Start);
    ASSERT_TRUE(ui().isPaused);
    runner.stepSeconds(1);
    tap(PadButton::DpadDown);
    EXPECT_TRUE(focused(MENU + "playBtn")) << "the first press shows the focus on Play";
    EXPECT_EQ(activeLevel()->MoveCount, 0) << "the D-pad is the menu's now";
    tap(PadButton::DpadDown);
    EXPECT_FALSE(focused(MENU + "playBtn"));
    // Counts over all active objects, so a focus left behind on Play as well would give 2.
    int ringed = 0;
    world.forEachActive([&](engine::SceneObject& o) {
        if (auto* b = o.get<engine::UiButton>(); b && b->isFocused()) ++ringed;
    });
    EXPECT_EQ(ringed, 1) << "one focus, moved to the button below";
    tap(PadButton::DpadUp);
    EXPECT_TRUE(focused(MENU + "playBtn"));

    tap(PadButton::B);
    EXPECT_FALSE(ui().isPaused) << "B presses the menu's way back";
    runner.stepSeconds(1);
    EXPECT_FALSE(focused(MENU + "playBtn")) << "in play the focus lets go";
    tap(PadButton::Start);
    runner.stepSeconds(1);
    // The focus was let go in play, so the first A brings it out on Play and the second one
    // presses it.
    tap(PadButton::A);
    tap(PadButton::A);
    EXPECT_FALSE(ui().isPaused) << "A on the focused Play closes the menu";
    tap(PadButton::DpadRight);
    EXPECT_EQ(activeLevel()->MoveCount, 1) << "and the D-pad rolls again";
}

TEST_F(Gamepad, OnTheResultsTheFocusStartsOnNextAndAPressesIt) {
    enterLevel(1);
    // Two rolls up solve level 1, which the wait for the results relies on.
    tap(PadButton::DpadUp);
    tap(PadButton::DpadUp);
    ASSERT_TRUE(runner.stepUntil([&] { return ui().isShowingResults; }, 900));
    runner.stepSeconds(1);
    // The first press only shows the focus on Next, whatever its direction; the moves start with
    // the second.
    tap(PadButton::DpadLeft);
    EXPECT_TRUE(focused(RESULTS + "btnNext"));
    tap(PadButton::DpadLeft);
    EXPECT_TRUE(focused(RESULTS + "btnReset"));
    tap(PadButton::DpadDown);
    EXPECT_TRUE(focused(RESULTS + "btnWatch"));
    tap(PadButton::DpadRight);
    tap(PadButton::DpadUp);
    EXPECT_TRUE(focused(RESULTS + "btnNext"));
    // A pointer taking over hides the focus until the pad is used again.
    runner.tapMouse({5, 5});
    runner.step(3);
    EXPECT_FALSE(focused(RESULTS + "btnNext"));
    // With the focus hidden, A brings it back on Next without pressing it; it takes the second A
    // to go on.
    tap(PadButton::A);
    EXPECT_TRUE(focused(RESULTS + "btnNext"));
    tap(PadButton::A);
    // activeLevel() can be null between two levels, so it is tested before its name is read.
    ASSERT_TRUE(runner.stepUntil(
        [&] { return activeLevel() && activeLevel()->object().name() == "Level002"; }, 600));
}

TEST_F(Gamepad, FromTheTitleTheLevelSelectIsReachedAndPlayedByPad) {
    flow::startGame(world);
    runner.step();
    ASSERT_EQ(world.activeSceneName(), flow::TITLE_SCENE);
    runner.stepSeconds(3.5f);
    push(PadButton::DpadDown);
    ASSERT_TRUE(focused("Canvas/btnLevels")) << "the title's first button";
    runner.tapPad(PadButton::A);
    ASSERT_TRUE(runner.stepUntil([&] { return world.activeSceneName() == "LevelSelect"; }, 120))
        << "A is the focused button's, not the title's start";
    runner.step(2);

    push(PadButton::B);
    ASSERT_TRUE(runner.stepUntil([&] { return world.activeSceneName() == flow::TITLE_SCENE; }, 120))
        << "B goes back";
    runner.stepSeconds(3.5f);
    push(PadButton::DpadDown);
    runner.tapPad(PadButton::A);
    ASSERT_TRUE(runner.stepUntil([&] { return world.activeSceneName() == "LevelSelect"; }, 120));
    runner.step(2);

    // The list of every level: focus on its button, open it, down to level 1, start it.
    const engine::SceneObject* chooser = at("Canvas/chooser");
    steerFocusTo("Canvas/btnQuick");
    push(PadButton::A);
    ASSERT_TRUE(chooser->activeSelf());
    runner.step(10);
    steerFocusTo("Canvas/chooser/C1");
    // steerFocusTo() may have given up, and A would then press whichever button has the focus.
    ASSERT_TRUE(focused("Canvas/chooser/C1"));
    runner.tapPad(PadButton::A);
    ASSERT_TRUE(runner.stepUntil([&] { return activeLevel() != nullptr; }, 600));
    EXPECT_EQ(activeLevel()->object().name(), "Level001");
}

// No D-pad press comes first, so no button has the focus and A starts the game. In the test above,
// DpadDown brings out a focus and the same A opens the level select.
TEST_F(Gamepad, OnTheTitleAStartsTheGame) {
    flow::startGame(world);
    runner.step();
    runner.stepSeconds(3.5f);
    runner.tapPad(PadButton::A);
    ASSERT_TRUE(runner.stepUntil([&] { return activeLevel() != nullptr; }, 600));
}

} // namespace
