// Buttons, sliders and toggles driven through the pointer, as a player presses and drags them.
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiToggle.h"
#include "platform/headless/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <vector>

using engine::SceneObject;
using engine::Vec2;

namespace {

// A 1280 x 720 canvas, one interface unit per pixel, with a control laid out at
// x 100..300, y 100..150 (anchored at the bottom-left corner).
struct Controls : ::testing::Test {
    // Must stay ahead of runner and canvas: members are initialised in the order of declaration,
    // and both are built from the world.
    engine::World world;
    platform::HeadlessRunner runner{world};
    SceneObject& canvas = world.createObject("Canvas");

    Controls() { canvas.add<engine::Canvas>(); }

    // Lays out a box from its bottom-left corner: with anchors and pivot at {0, 0}, min is the
    // offset from the parent's own bottom-left corner, in interface units. Without a parent it
    // goes on the canvas. The image gives the pointer something to hit, so a plain element can
    // also block what lies beneath it.
    SceneObject& element(const char* name, Vec2 min, Vec2 size, SceneObject* parent = nullptr) {
        SceneObject& o = world.createObject(name, parent ? parent : &canvas);
        auto& rect = o.add<engine::UiRect>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.anchoredPosition = min;
        rect.size = size;
        o.add<engine::UiImage>();
        return o;
    }
    // Queued for the next frame, so nothing happens until the runner steps.
    void pressAt(Vec2 p) { runner.pressMouseAt(runner.frame() + 1, 0, p); }
    void releaseAt(Vec2 p) { runner.releaseMouseAt(runner.frame() + 1, 0, p); }
    // Moves the pointer and runs one frame without touching the button, so it is a drag only when
    // a press came before and no release followed.
    void moveHeldTo(Vec2 p) {
        world.input().setPointer(p);
        runner.step();
    }
};

struct ClickCase {
    // Printed with a failed check to tell which case it was.
    const char* what;
    Vec2 press, release;
    bool interactable;
    int clicks;
};

class ButtonClicks : public Controls, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClicks, PressAndReleaseInsideAnInteractableButtonClicksIt) {
    const ClickCase& c = GetParam();
    SceneObject& o = element("button", {100, 100}, {200, 50});
    auto& button = o.add<engine::UiButton>();
    button.interactable = c.interactable;
    int clicks = 0;
    button.onClick.add([&] { ++clicks; });
    pressAt(c.press);
    runner.step();
    EXPECT_EQ(clicks, 0) << "a press alone does not click";
    releaseAt(c.release);
    runner.step();
    EXPECT_EQ(clicks, c.clicks) << c.what;
    // Further frames without input show that the release is not counted again.
    runner.step(3);
    EXPECT_EQ(clicks, c.clicks) << c.what << ": one click per release";
}

// The button spans x 100..300 and y 100..150. The edge case presses on one corner and releases on
// the opposite one, so the bounds count as inside. Leaving the button at either end of the
// gesture, as with x 90 or x 350, cancels the click.
INSTANTIATE_TEST_SUITE_P(
    Pointer, ButtonClicks,
    ::testing::Values(ClickCase{"inside", {150, 120}, {160, 130}, true, 1},
                      ClickCase{"on the edge", {100, 100}, {300, 150}, true, 1},
                      ClickCase{"pressed outside", {90, 120}, {150, 120}, true, 0},
                      ClickCase{"released outside", {150, 120}, {350, 120}, true, 0},
                      ClickCase{"not interactable", {150, 120}, {150, 120}, false, 0}));

TEST_F(Controls, APanelAboveAButtonKeepsThePressOffIt) {
    SceneObject& o = element("button", {100, 100}, {200, 50});
    int clicks = 0;
    o.add<engine::UiButton>().onClick.add([&] { ++clicks; });
    // Made after the button under the same parent, so it lies above it and takes the press
    // although it has no handler.
    SceneObject& veil = element("veil", {0, 0}, {1280, 720});
    runner.tapMouse({150, 120});
    runner.step(2);
    EXPECT_EQ(clicks, 0);
    veil.get<engine::UiImage>()->raycastTarget = false; // a veil that lets presses through
    runner.tapMouse({150, 120});
    runner.step(2);
    // The count runs on from the first tap, so 1 means that the veiled tap added nothing.
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, APressOnALabelInsideAButtonClicksTheButton) {
    SceneObject& o = element("button", {100, 100}, {200, 50});
    int clicks = 0;
    o.add<engine::UiButton>().onClick.add([&] { ++clicks; });
    // Placed relative to the button, the label covers x 110..160 and y 110..130, so the tap at
    // (150, 120) lands on the label and has to be passed up to the button.
    element("label", {10, 10}, {50, 20}, &o);
    runner.tapMouse({150, 120});
    runner.step(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, AButtonOnAnInactiveObjectIsNotClicked) {
    SceneObject& o = element("button", {100, 100}, {200, 50});
    int clicks = 0;
    o.add<engine::UiButton>().onClick.add([&] { ++clicks; });
    o.setActive(false);
    runner.tapMouse({150, 120});
    runner.step(2);
    EXPECT_EQ(clicks, 0);
}

TEST_F(Controls, AButtonTintsItsImageByState) {
    SceneObject& o = element("button", {100, 100}, {200, 50});
    o.get<engine::UiImage>()->color = {0.5f, 1, 1, 1};
    auto& button = o.add<engine::UiButton>();
    // Reads the image afresh at each call, since the button changes the colour from frame to
    // frame.
    auto colour = [&] { return o.get<engine::UiImage>()->color; };
    runner.step();
    EXPECT_EQ(colour(), (engine::Rgba{0.5f, 1, 1, 1}));
    pressAt({150, 120});
    runner.step();
    // The tint multiplies the image's own colour instead of replacing it, hence the factor 0.5 in
    // red.
    EXPECT_FLOAT_EQ(colour().r, 0.5f * button.pressedColor.r);
    releaseAt({150, 120});
    button.interactable = false;
    runner.step();
    EXPECT_FLOAT_EQ(colour().a, button.disabledColor.a);
    button.interactable = true;
    // Takes the pointer off the button, so that neither a press nor a hover can tint it.
    world.input().setPointer({900, 600});
    runner.step();
    // An exact match after two tints shows that they are worked out from the kept base colour and
    // do not build up.
    EXPECT_EQ(colour(), (engine::Rgba{0.5f, 1, 1, 1})) << "back to its own colour";
}

TEST_F(Controls, DraggingASliderSetsItsValueAndReportsEachChange) {
    SceneObject& o = element("slider", {100, 100}, {200, 50});
    auto& slider = o.add<engine::UiSlider>();
    SceneObject& fill = element("fill", {0, 0}, {0, 0}, &o);
    slider.fill = &fill;
    std::vector<float> reported;
    slider.onValueChanged.addValueHandler([&](float v) { reported.push_back(v); });
    pressAt({150, 120});
    runner.step();
    // The value is the pointer's share of the width: (150 - 100) / 200 = 0.25, and x 250 gives
    // 0.75.
    EXPECT_FLOAT_EQ(slider.value, 0.25f);
    moveHeldTo({250, 300}); // off the slider vertically: a drag keeps following
    EXPECT_FLOAT_EQ(slider.value, 0.75f);
    moveHeldTo({900, 120});
    EXPECT_FLOAT_EQ(slider.value, 1.0f) << "clamped at the end";
    releaseAt({900, 120});
    runner.step();
    moveHeldTo({100, 120}); // not held any more
    EXPECT_FLOAT_EQ(slider.value, 1.0f);
    // Three entries for three changes: neither the release nor the later move without a press adds
    // one.
    EXPECT_EQ(reported, (std::vector<float>{0.25f, 0.75f, 1.0f}));
    // The fill shows the value through its right anchor, so a full slider stretches it to 1.
    EXPECT_FLOAT_EQ(fill.get<engine::UiRect>()->anchorMax.x, 1.0f);
}

TEST_F(Controls, ADragThatStartsBesideASliderDoesNotMoveIt) {
    SceneObject& o = element("slider", {100, 100}, {200, 50});
    auto& slider = o.add<engine::UiSlider>();
    // Half way differs from the 0.25 that x 150 would set, so a drag wrongly taken up would show.
    slider.setValueWithoutNotify(0.5f);
    pressAt({50, 120});
    runner.step();
    moveHeldTo({150, 120});
    EXPECT_FLOAT_EQ(slider.value, 0.5f);
    slider.interactable = false;
    pressAt({150, 120});
    runner.step();
    EXPECT_FLOAT_EQ(slider.value, 0.5f) << "not interactable";
}

TEST_F(Controls, ATogglesClickFlipsItAndReportsOneOrZero) {
    SceneObject& o = element("toggle", {100, 100}, {50, 50});
    auto& toggle = o.add<engine::UiToggle>();
    SceneObject& check = element("check", {10, 10}, {30, 30}, &o);
    toggle.checkmark = &check;
    // Updates the checkmark at once but calls no handler.
    toggle.setIsOnWithoutNotify(false);
    EXPECT_FALSE(check.activeSelf());
    std::vector<float> reported;
    toggle.onValueChanged.addValueHandler([&](float v) { reported.push_back(v); });
    runner.tapMouse({120, 120});
    runner.step(2);
    EXPECT_TRUE(toggle.isOn);
    EXPECT_TRUE(check.activeSelf());
    // The checkmark is now showing and covers this point, so the second tap lands on it and must
    // still reach the toggle around it.
    runner.tapMouse({120, 120});
    runner.step(2);
    EXPECT_FALSE(toggle.isOn);
    runner.tapMouse({400, 400}); // beside it
    runner.step(2);
    // Handlers receive the state as a number: 1 for on, then 0 for off. The tap beside the toggle
    // adds nothing.
    EXPECT_EQ(reported, (std::vector<float>{1, 0}));
}

TEST_F(Controls, AClickHandlerMayRemoveTheButtonItRunsFrom) {
    SceneObject& o = element("button", {100, 100}, {200, 50});
    int clicks = 0;
    o.add<engine::UiButton>().onClick.add([&] {
        ++clicks;
        // Switches the object off while its own click is still being handled; the frames that
        // follow must neither fail nor click again.
        o.setActive(false);
    });
    runner.tapMouse({150, 120});
    runner.step(4);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, ControlsFollowTheCanvasScale) {
    // 1280 / 640 makes two pixels per unit, so the button covers x 200..600 and y 200..300 on
    // screen. The pixel (150, 120) is unit (75, 60), outside it, while (300, 240) is unit (150,
    // 120), inside.
    canvas.get<engine::Canvas>()->referenceResolution = {640, 360}; // twice as large on screen
    SceneObject& o = element("button", {100, 100}, {200, 50});
    int clicks = 0;
    o.add<engine::UiButton>().onClick.add([&] { ++clicks; });
    runner.tapMouse({150, 120}); // inside in units, outside in pixels
    runner.step(2);
    EXPECT_EQ(clicks, 0);
    runner.tapMouse({300, 240});
    runner.step(2);
    EXPECT_EQ(clicks, 1);
}

} // namespace
