// The keyboard and the selected die: one roll per frame, and Tab with its blocked-frame rule.
#include "../level/LevelSession.h"

#include "engine/render/Camera.h"
#include "input/ButtonControls.h"

namespace {

using engine::Key;
using leveltest::Cell;
using leveltest::LevelSession;
using leveltest::levelText;

// Feeds keys and pointer presses into a session with three dice, and checks which die rolls and
// which is selected. Input is given frame by frame through step; a roll takes several frames, so
// tests call settle before they read a die's cell. Dice are numbered from 0 in the order of the
// level text, and die 0 is selected at the start. It stands in a corner at (0, 0), so S and A
// would take it off the board.
const std::string THREE_DICE = levelText(R"(origin: 0 2
grid:
  o o 6
  o o o
  o o o
end
die Normal at 0 0
die Normal at 1 0
die Normal at 2 0
)");

input::ButtonControls& controls(LevelSession& s) {
    return *s.level->object().get<input::ButtonControls>();
}

struct KeysCase {
    const char* what;
    std::vector<Key> keys;
    Cell expected;
};

class KeysInOneFrame : public testing::TestWithParam<KeysCase> {};

TEST_P(KeysInOneFrame, StartOneRollAtMost) {
    LevelSession s(THREE_DICE);
    s.begin();
    const KeysCase& c = GetParam();
    // All keys go down within one frame, which is the case under test; pressed in separate frames
    // they would not compete.
    s.session.step([&](engine::InputState& in) {
        for (Key k : c.keys) in.pressKey(k);
    });
    s.session.step([&](engine::InputState& in) {
        for (Key k : c.keys) in.releaseKey(k);
    });
    s.settle();
    EXPECT_EQ(s.cell(0), c.expected) << c.what;
    // (0, 0) is the starting cell, so a case that expects it expects a refused roll, which must
    // not count as a move.
    EXPECT_EQ(s.level->MoveCount, c.expected == Cell(0, 0) ? 0 : 1) << c.what;
    EXPECT_FALSE(s.level->isMoving) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeysInOneFrame,
    testing::Values(KeysCase{"Up and W", {Key::Up, Key::W}, {0, 1}},
                    KeysCase{"Up and Right: forward wins", {Key::Right, Key::Up}, {0, 1}},
                    KeysCase{"S alone", {Key::S}, {0, 0}}, // off the board: refused
                    KeysCase{"A refused, nothing else tried", {Key::A, Key::D}, {0, 0}}));

TEST(Tab, CyclesThroughTheDiceAndWraps) {
    LevelSession s(THREE_DICE);
    s.begin();
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        s.key(Key::Tab);
        seen.push_back(controls(s)._selectedDice);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
    // Held down over many frames, it changes the selection once.
    s.session.step([](engine::InputState& in) { in.pressKey(Key::Tab); });
    // Tab stays down for these frames. Changing the selection on each of them would move it past
    // die 1.
    s.session.step(5);
    s.session.step([](engine::InputState& in) { in.releaseKey(Key::Tab); });
    EXPECT_EQ(controls(s)._selectedDice, 1);
    s.key(Key::Up);
    EXPECT_EQ(s.cell(1), Cell(1, 1)) << "the selected die rolls";
}

TEST(Tab, ReleasedDuringAMoveIsNotSeenSoTheNextPressOnlyReArmsIt) {
    LevelSession s(THREE_DICE);
    s.begin();
    s.session.step([](engine::InputState& in) { in.pressKey(Key::Tab); }); // 0 -> 1
    s.session.step([](engine::InputState& in) { in.pressKey(Key::Up); });  // die 1 rolls
    ASSERT_TRUE(s.level->isMoving);
    // Tab comes up while die 1 is still rolling, and the controls do not notice a release during a
    // move. They go on treating Tab as held, so the next press changes nothing and only its
    // release makes Tab work again.
    s.session.step([](engine::InputState& in) {
        in.releaseKey(Key::Tab);
        in.releaseKey(Key::Up);
    });
    s.settle();
    ASSERT_EQ(controls(s)._selectedDice, 1);
    s.key(Key::Tab);
    EXPECT_EQ(controls(s)._selectedDice, 1) << "this press finds Tab not re-armed";
    s.key(Key::Tab);
    EXPECT_EQ(controls(s)._selectedDice, 2);
}

TEST(ClickDice, SelectsOnlyTheLevelsOwnDice) {
    LevelSession s(THREE_DICE);
    s.begin();
    controls(s).clickDice(s.dieObject(2));
    EXPECT_EQ(controls(s)._selectedDice, 2);
    // The level's own object is not in the list of dice, so the selection must stay at 2 and not
    // fall back to 0.
    controls(s).clickDice(s.level->object()); // not a die of the list
    EXPECT_EQ(controls(s)._selectedDice, 2);
    s.level->Reset();
    EXPECT_EQ(controls(s)._selectedDice, 0);
}

TEST(ClickDice, APressOnADiePicksItUnlessThePointerIsOverTheInterface) {
    LevelSession s(THREE_DICE);
    s.begin();
    auto press = [&](int die, bool overInterface) {
        // Takes the die's place on screen from the camera, so the press lands on it wherever the
        // view puts it.
        engine::Vec3 p = s.session.world().mainCamera()->worldToScreenPoint(
            s.dieObject(die).transform().position());
        s.session.step([&](engine::InputState& in) {
            in.setPointer({p.x, p.y});
            in.setPointerOverInterface(overInterface);
            in.pressMouse(0);
        });
        // The flag is cleared with the release, or the next press would count as over the
        // interface too.
        s.session.step([](engine::InputState& in) {
            in.releaseMouse(0);
            in.setPointerOverInterface(false);
        });
    };
    press(2, false);
    EXPECT_EQ(controls(s)._selectedDice, 2);
    press(1, true); // through an open menu
    EXPECT_EQ(controls(s)._selectedDice, 2);
    // The same die as the blocked press: selecting it now shows that only the interface flag
    // stopped the one before.
    press(1, false);
    EXPECT_EQ(controls(s)._selectedDice, 1);
}

} // namespace
