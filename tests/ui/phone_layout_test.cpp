// The phone placement on the shipped scenes: a tall window or an upright phone moves the title
// card below the corner buttons; turning the screen wide again puts it back. On any phone the
// corner buttons that slide in take fingertip-high rows.
#include "engine/ui/UiRect.h"
#include "ui_test_support.h"

using uitest::InLevel;

namespace {

struct Shape {
    float width, height;
    bool phone;
    float titleY; // txtLevel's anchored y
};

class PhoneLayoutTest : public InLevel, public ::testing::WithParamInterface<Shape> {};

TEST_P(PhoneLayoutTest, TheTitleCardTakesThePlaceForTheScreensShape) {
    const Shape shape = GetParam();
    world.setScreenSize({shape.width, shape.height});
    world.setIsPhone(shape.phone);
    enterLevel(1);
    EXPECT_EQ(at("LevelTitle/txtLevel")->get<engine::UiRect>()->anchoredPosition.y, shape.titleY);
}

INSTANTIATE_TEST_SUITE_P(Screens, PhoneLayoutTest,
                         ::testing::Values(Shape{1280, 720, false, -28},   // desktop
                                           Shape{2560, 1080, false, -28},  // 21:9
                                           Shape{720, 1280, false, -342},  // a tall window
                                           Shape{1080, 2340, true, -342},  // 9:19.5 phone
                                           Shape{2340, 1080, true, -28})); // a phone on its side

struct Corner {
    float width, height;
    bool phone;
    float undoY, undoHeight; // btnUndo's resting anchored y and its height
};

class CornerButtonsTest : public InLevel, public ::testing::WithParamInterface<Corner> {};

TEST_P(CornerButtonsTest, SlideInToTheRowsForTheDevice) {
    const Corner corner = GetParam();
    world.setScreenSize({corner.width, corner.height});
    world.setIsPhone(corner.phone);
    enterLevel(1);
    runner.stepSeconds(2);
    auto* undo = at("Canvas/btnUndo")->get<engine::UiRect>();
    EXPECT_NEAR(undo->anchoredPosition.y, corner.undoY, 1);
    EXPECT_EQ(undo->size.y, corner.undoHeight);
}

INSTANTIATE_TEST_SUITE_P(Screens, CornerButtonsTest,
                         ::testing::Values(Corner{1280, 720, false, -88, 56},    // desktop
                                           Corner{720, 1280, false, -120, 88},   // a tall window
                                           Corner{1080, 2340, true, -120, 88},   // upright phone
                                           Corner{2340, 1080, true, -120, 88})); // on its side

TEST_F(InLevel, TurningTheWindowMovesTheTitleCardBackAndForth) {
    enterLevel(1);
    auto* title = at("LevelTitle/txtLevel")->get<engine::UiRect>();
    EXPECT_EQ(title->anchoredPosition.y, -28);
    world.setScreenSize({720, 1280});
    runner.step();
    EXPECT_EQ(title->anchoredPosition.y, -342);
    world.setScreenSize({1280, 720});
    runner.step();
    EXPECT_EQ(title->anchoredPosition.y, -28);
}

TEST_F(InLevel, TurningTheWindowMovesARestingCornerButtonStraightToItsRow) {
    enterLevel(1);
    runner.stepSeconds(2);
    auto* undo = at("Canvas/btnUndo")->get<engine::UiRect>();
    EXPECT_NEAR(undo->anchoredPosition.y, -88, 1);
    world.setScreenSize({720, 1280});
    runner.step();
    EXPECT_EQ(undo->anchoredPosition.y, -120);
    world.setScreenSize({1280, 720});
    runner.step();
    EXPECT_EQ(undo->anchoredPosition.y, -88);
}

} // namespace
