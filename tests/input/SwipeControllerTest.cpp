// Swipes: the four diagonals, straight swipes, and picking a die with a ray from the main camera.
#include "../level/LevelSession.h"

#include "engine/render/Camera.h"
#include "input/RollRequest.h"
#include "input/SwipeController.h"

namespace {

using input::RollDirection;
using input::SwipeController;
using leveltest::Cell;
using leveltest::LevelSession;
using leveltest::levelText;

// Tests swipes on two levels: a table checks the mapping from a movement to a roll, and two tests
// play a real board with pointer, mouse and touch input. For the latter a die's world position is
// projected to the screen, the pointer is put there, and each step sets input through a callback
// and runs one frame. The pick flips on each frame the button is held over a die, so the number of
// steps between a press and a check decides what is expected.
struct SwipeCase {
    engine::Vec2 movement;
    std::optional<RollDirection> roll;
};

class Swipe : public testing::TestWithParam<SwipeCase> {};

TEST_P(Swipe, DiagonalsMapOntoTheBoardAndStraightSwipesRollNothing) {
    const SwipeCase& c = GetParam();
    EXPECT_EQ(SwipeController::swipeDirection(c.movement), c.roll)
        << c.movement.x << ", " << c.movement.y;
}

// The signs of x and y choose the roll, not the slope: {-0.5, -7} is nearly vertical and still
// Backward. A zero on either axis leaves no diagonal, so the result is empty.
INSTANTIATE_TEST_SUITE_P(Cases, Swipe,
                         testing::Values(SwipeCase{{3, 4}, RollDirection::Forward},
                                         SwipeCase{{-0.5f, -7}, RollDirection::Backward},
                                         SwipeCase{{-2, 1}, RollDirection::Left},
                                         SwipeCase{{5, -0.1f}, RollDirection::Right},
                                         SwipeCase{{0, 9}, std::nullopt},
                                         SwipeCase{{-4, 0}, std::nullopt},
                                         SwipeCase{{0, 0}, std::nullopt}));

// The origin is the cell of the first grid character, and rows run down in z. The columns are x -1
// to 1 and the rows z 2 to 0, which puts die 0 in the middle of the bottom row and die 1 at the
// right of the middle row.
const std::string BOARD = levelText(R"(origin: -1 2
grid:
  1 o o
  o o o
  o o o
end
die Normal at 0 0
die Normal at 1 1
)");

// Holds a reference, so it must not outlive the session it is made from.
struct Pointer {
    LevelSession& s;
    SwipeController& swipe() const { return *s.level->object().get<SwipeController>(); }
    engine::Vec2 onScreen(const engine::SceneObject& o) const {
        engine::Vec3 p =
            s.session.world().mainCamera()->worldToScreenPoint(o.transform().position());
        return {p.x, p.y};
    }
};

TEST(Pick, TheRayFromTheMainCameraPicksTheDieUnderThePointerAlternatingWhileHeld) {
    LevelSession s(BOARD);
    s.begin();
    Pointer pointer{s};
    engine::Vec2 second = pointer.onScreen(s.dieObject(1));
    // Only this step presses the button; it stays down in the steps that follow. The pick then
    // goes die 1, none, die 1.
    s.session.step([&](engine::InputState& in) {
        in.setPointer(second);
        in.pressMouse(0);
    });
    EXPECT_EQ(pointer.swipe().selectedObject, &s.dieObject(1));
    s.session.step(); // still held over the same die
    EXPECT_EQ(pointer.swipe().selectedObject, nullptr);
    s.session.step();
    EXPECT_EQ(pointer.swipe().selectedObject, &s.dieObject(1));
    // Off every die, the pick keeps its last value; the release clears it.
    s.session.step([](engine::InputState& in) { in.setPointer({0, 0}); });
    EXPECT_EQ(pointer.swipe().selectedObject, &s.dieObject(1));
    s.session.step([](engine::InputState& in) { in.releaseMouse(0); });
    EXPECT_EQ(pointer.swipe().selectedObject, nullptr);
}

TEST(Pick, ASwipeOverThePickedDieRollsItAndTwoFingersRollNothing) {
    LevelSession s(BOARD);
    s.begin();
    Pointer pointer{s};
    engine::Vec2 first = pointer.onScreen(s.dieObject(0));
    // The second argument is the finger's movement in the frame. {6, 5} is positive on both axes,
    // which maps to Forward.
    auto touch = [](engine::Vec2 at, engine::Vec2 moved, int finger = 0) {
        return engine::Touch{finger, at, moved, engine::TouchPhase::Moved};
    };
    s.session.step([&](engine::InputState& in) {
        in.setPointer(first);
        in.pressMouse(0);
        // Two fingers stop the roll but not the pick, which comes from the pointer and the button.
        in.setTouches({touch(first, {6, 5}), touch(first, {6, 5}, 1)});
    });
    EXPECT_FALSE(s.level->isMoving) << "two fingers";
    EXPECT_EQ(pointer.swipe().selectedObject, &s.dieObject(0));
    auto swipeUpRight = [&](engine::InputState& in) { in.setTouches({touch(first, {6, 5})}); };
    s.session.step(swipeUpRight); // the held button unpicks the die first: nothing rolls
    EXPECT_FALSE(s.level->isMoving);
    s.session.step(swipeUpRight); // picked again in this frame, then swiped: forward
    EXPECT_TRUE(s.level->isMoving);
    EXPECT_EQ(s.level->MoveCount, 1);
    s.session.step(swipeUpRight); // the finger moves on during the roll
    EXPECT_EQ(s.level->MoveCount, 1);
    // Letting go before settling ends the picking and swiping, so no second roll can start while
    // the first one lands.
    s.session.step([](engine::InputState& in) {
        in.setTouches({});
        in.releaseMouse(0);
    });
    s.settle();
    // Forward adds one to z, so the die goes from 0,0 to 0,1.
    EXPECT_EQ(s.cell(0), Cell(0, 1));
    EXPECT_EQ(s.level->MoveCount, 1);
}

} // namespace
