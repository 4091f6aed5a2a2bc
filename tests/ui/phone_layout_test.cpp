// The phone placement on the shipped scenes: a tall window or an upright phone moves the title
// card below the corner buttons; turning the screen wide again puts it back.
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
                                           Shape{720, 1280, false, -252},  // a tall window
                                           Shape{1080, 2340, true, -252},  // 9:19.5 phone
                                           Shape{2340, 1080, true, -28})); // a phone on its side

TEST_F(InLevel, TurningTheWindowMovesTheTitleCardBackAndForth) {
    enterLevel(1);
    auto* title = at("LevelTitle/txtLevel")->get<engine::UiRect>();
    EXPECT_EQ(title->anchoredPosition.y, -28);
    world.setScreenSize({720, 1280});
    runner.step();
    EXPECT_EQ(title->anchoredPosition.y, -252);
    world.setScreenSize({1280, 720});
    runner.step();
    EXPECT_EQ(title->anchoredPosition.y, -28);
}

} // namespace
