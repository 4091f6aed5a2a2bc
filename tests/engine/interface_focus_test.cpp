// A gamepad's focus on the interface: it moves to the nearest control the way the D-pad
// points, never onto one the player cannot see or press, A presses it, B the back button, and
// it lets go for the pointer and for play.
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "platform/headless/HeadlessRunner.h"

#include <gtest/gtest.h>

using engine::PadButton;
using engine::SceneObject;
using engine::Vec2;

namespace {

// Three buttons in a row, a fourth under a panel, and a slider below the first:
//
//     [left] [middle] [right]     [covered] under [panel]
//     [slider]
struct Focus : ::testing::Test {
    engine::World world;
    // Members are built in the order they are declared. The runner needs the world, and the
    // controls below need both the world and the canvas.
    platform::HeadlessRunner runner{world};
    SceneObject& canvas = world.createObject("Canvas");
    engine::UiButton& left = button("left", {100, 400});
    engine::UiButton& middle = button("middle", {400, 400});
    engine::UiButton& right = button("right", {700, 400});
    engine::UiButton& covered = button("covered", {1000, 400});
    engine::UiSlider& slider = element("slider", {100, 200}).add<engine::UiSlider>();
    int clicks = 0;

    Focus() {
        canvas.add<engine::Canvas>();
        // The panel spans x 950 to 1250 and y 350 to 550, which hides the whole covered button at
        // x 1000 to 1200 and y 400 to 460.
        element("panel", {950, 350}, {300, 200}); // drawn after the button: on top of it
        for (auto* b : {&left, &middle, &right, &covered}) b->onClick.add([this] { ++clicks; });
    }
    SceneObject& element(const char* name, Vec2 min, Vec2 size = {200, 60}) {
        SceneObject& o = world.createObject(name, &canvas);
        auto& rect = o.add<engine::UiRect>();
        // With anchors and pivot at zero, min is the element's lower-left corner measured from
        // that of the canvas, and y grows upwards.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.anchoredPosition = min;
        rect.size = size;
        o.add<engine::UiImage>();
        return o;
    }
    engine::UiButton& button(const char* name, Vec2 min) {
        return element(name, min).add<engine::UiButton>();
    }
    void pad(PadButton b) {
        runner.tapPad(b);
        runner.step(2);
    }
};

TEST_F(Focus, TheDpadMovesItFromControlToControlAndNeverUnderAPanel) {
    pad(PadButton::DpadRight);
    EXPECT_TRUE(left.isFocused()) << "the first press shows it on the top-left control";
    EXPECT_EQ(clicks, 0);
    pad(PadButton::DpadRight);
    EXPECT_TRUE(middle.isFocused());
    EXPECT_FALSE(left.isFocused()) << "one focus at a time";
    pad(PadButton::DpadRight);
    // From the right button the next control this way is the covered one, so this press must leave
    // the focus where it is.
    pad(PadButton::DpadRight);
    EXPECT_TRUE(right.isFocused()) << "the covered button cannot be reached";
    EXPECT_FALSE(covered.isFocused());
    pad(PadButton::A);
    EXPECT_EQ(clicks, 1);

    // The stick is pushed for one frame and then centred, so that it counts as a single move, from
    // right to middle. Three steps take the runner past both frames.
    runner.stickAt(runner.frame() + 1, {-1, 0}); // the stick moves it as the D-pad does
    runner.stickAt(runner.frame() + 2, {0, 0});
    runner.step(3);
    EXPECT_TRUE(middle.isFocused());
    pad(PadButton::DpadDown);
    EXPECT_TRUE(slider.isFocused()) << "below, the nearest control is the slider";
    // The slider uses this press for its value, so the focus does not travel on to another
    // control.
    pad(PadButton::DpadRight);
    EXPECT_FLOAT_EQ(slider.value, 0.1f) << "left and right set a focused slider";
    EXPECT_TRUE(slider.isFocused());
}

TEST_F(Focus, ItStartsOnTheMarkedButtonAndBPressesTheBackButton) {
    right.focusFirst = true;
    // The direction does not matter for the first press: it shows the focus on the marked button
    // instead of the top-left one.
    pad(PadButton::DpadUp);
    EXPECT_TRUE(right.isFocused());
    int backs = 0;
    // B presses this button although the focus is on another.
    middle.cancel = true;
    middle.onClick.add([&] { ++backs; });
    pad(PadButton::B);
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(right.isFocused()) << "going back does not move the focus";
}

TEST_F(Focus, TheKeysDriveItUnlessPlayHasThemAndEscapeGoesBackOrToTheMenu) {
    // Press and release get a frame each. A claim is made after the press and before the step, and
    // covers the press frame alone.
    auto key = [&](engine::Key k, bool claimed = false) {
        world.input().beginFrame();
        world.input().pressKey(k);
        if (claimed) world.input().claimKeys();
        world.step(1.0f / 60);
        world.input().beginFrame();
        world.input().releaseKey(k);
        world.step(1.0f / 60);
    };
    key(engine::Key::Right, true);
    EXPECT_FALSE(left.isFocused()) << "claimed keys are play's";
    right.focusFirst = true;
    // The claimed arrow left no focus behind, so Enter falls to the marked button and does not
    // show the focus either.
    key(engine::Key::Enter);
    EXPECT_EQ(clicks, 1) << "Enter with no focus presses the marked button";
    EXPECT_FALSE(right.isFocused());
    key(engine::Key::Left);
    EXPECT_TRUE(right.isFocused()) << "an arrow shows the focus where it starts";
    key(engine::Key::Left);
    EXPECT_TRUE(middle.isFocused());
    key(engine::Key::Space);
    EXPECT_EQ(clicks, 2);

    int backs = 0, menus = 0;
    // The menu button already counts clicks, so Escape raises that count too; from here on the
    // test reads menus and backs instead.
    right.menu = true;
    right.onClick.add([&] { ++menus; });
    key(engine::Key::Escape);
    EXPECT_EQ(menus, 1) << "no way back: Escape opens the menu";
    middle.cancel = true;
    middle.onClick.add([&] { ++backs; });
    // The key is claimed and a menu button exists, yet the button marked cancel is pressed. Escape
    // ranks going back above both.
    key(engine::Key::Escape, true);
    EXPECT_EQ(backs, 1) << "a way back goes first, whoever holds the keys";
    EXPECT_EQ(menus, 1);
}

TEST_F(Focus, ThePointerAndPlayTakeItAway) {
    pad(PadButton::DpadRight);
    ASSERT_TRUE(left.isFocused());
    // The point lies outside every control, so the focus is lost to the pointer itself and not to
    // a press on something else.
    runner.tapMouse({5, 5});
    runner.step(2);
    EXPECT_FALSE(left.isFocused()) << "the pointer moved";

    pad(PadButton::DpadRight);
    ASSERT_TRUE(left.isFocused());
    // Done by hand because the claim has to fall between the press and the step. The claim both
    // removes the focus from left and keeps the press from moving it to middle.
    world.input().beginFrame();
    world.input().pressPad(PadButton::DpadRight);
    world.input().claimPad(); // something in play takes the pad this frame
    world.step(1.0f / 60);
    EXPECT_FALSE(left.isFocused());
    EXPECT_FALSE(middle.isFocused()) << "a claimed press does not move it";
}

TEST_F(Focus, ANewSceneStartsWithoutOne) {
    pad(PadButton::DpadRight);
    // Makes sure there is a focus to lose, or the last check would pass without showing anything.
    ASSERT_TRUE(world.interfaceFocus().active());
    world.registerScene("Elsewhere", [](engine::World&) {});
    world.loadSceneNow("Elsewhere");
    EXPECT_FALSE(world.interfaceFocus().active()) << "or the next scene's A would be taken";
}

} // namespace
