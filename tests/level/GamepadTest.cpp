// The gamepad rolls the selected die: a D-pad press is one roll, and the left stick gives one
// roll per push however long it is held at full tilt and however it wobbles there.
#include "LevelSession.h"

namespace {

using engine::PadButton;
using leveltest::LevelSession;
using leveltest::levelText;

// A long row, so that a die could roll again and again the same way.
const std::string ROW = levelText(R"(origin: 0 0
grid:
  o o o o o o o 1
end
die Normal at 0 0
)");

struct Row : ::testing::Test {
    LevelSession s{ROW};
    Row() { s.begin(); }
    void stick(engine::Vec2 tilt, int frames) {
        for (int f = 0; f < frames; ++f)
            s.session.step([&](engine::InputState& in) { in.setLeftStick(tilt); });
    }
};

TEST_F(Row, ADpadPressRollsTheDieOnce) {
    s.session.step([](engine::InputState& in) { in.pressPad(PadButton::DpadRight); });
    s.session.step(120); // held: still one roll
    s.session.step([](engine::InputState& in) { in.releasePad(PadButton::DpadRight); });
    s.settle();
    EXPECT_EQ(s.cell(0), std::make_pair(1, 0));
    EXPECT_EQ(s.level->MoveCount, 1);
}

TEST_F(Row, AStickHeldAtFullTiltRollsOncePerPush) {
    // Three seconds at full tilt, each frame a little different as a real stick reads.
    for (int f = 0; f < 180; ++f)
        stick({f % 2 ? 1.0f : 0.96f, 0.04f * static_cast<float>(f % 3)}, 1);
    s.settle();
    EXPECT_EQ(s.cell(0), std::make_pair(1, 0));
    EXPECT_EQ(s.level->MoveCount, 1);

    stick({0.45f, 0}, 30); // eased back, but not near the middle: still the same push
    stick({1, 0}, 30);
    s.settle();
    EXPECT_EQ(s.level->MoveCount, 1);

    stick({0.1f, 0.05f}, 2); // back in the dead zone, then out again: the next roll
    stick({0.9f, -0.3f}, 30);
    s.settle();
    EXPECT_EQ(s.cell(0), std::make_pair(2, 0));
    EXPECT_EQ(s.level->MoveCount, 2);

    stick({0.5f, 0.2f}, 60); // never past the push mark from the middle: no roll
    stick({0, 0}, 2);
    s.settle();
    EXPECT_EQ(s.level->MoveCount, 2);
}

} // namespace
