// The hint: from the start of every shipped level, following it move after move solves the
// level in par; three presses tell the distance, the die and the way; a lost position says so.
#include "LevelSession.h"

#include "engine/content/PrefsStore.h"
#include "input/ButtonControls.h"
#include "level/LevelHint.h"
#include "leveldata/LevelFile.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace {

using engine::Key;
using leveltest::LevelSession;
using leveltest::levelText;
using Answer = level::LevelHint::Answer;

engine::Key keyFor(pebblix::Direction d) {
    switch (d) {
    case pebblix::Direction::FORWARD:
        return Key::Up;
    case pebblix::Direction::BACKWARD:
        return Key::Down;
    case pebblix::Direction::LEFT:
        return Key::Left;
    default:
        return Key::Right;
    }
}

class HintFromTheStart : public testing::TestWithParam<std::filesystem::path> {};

TEST_P(HintFromTheStart, FollowedMoveAfterMoveSolvesTheLevelInPar) {
    auto parsed = pebblix::readLevelFile(GetParam());
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const int par = parsed.level->idealMoveNumber;
    LevelSession s(*parsed.level, "Level050");
    s.begin();
    auto& controls = *s.level->object().get<input::ButtonControls>();
    for (int move = 0; move < par && !s.level->didComplete; ++move) {
        Answer hint = level::LevelHint::solveNow(s.level->object());
        ASSERT_EQ(hint.kind, Answer::Kind::Found) << "before move " << move + 1;
        EXPECT_EQ(hint.moves, par - move) << "each hinted move brings the goal one nearer";
        controls.clickDice(s.dieObject(static_cast<size_t>(hint.die)));
        s.key(keyFor(hint.direction));
        s.session.step(); // the goal test runs in the frame after the landing
    }
    EXPECT_TRUE(s.level->didComplete);
    EXPECT_EQ(s.level->MoveCount, par);
}

std::vector<std::filesystem::path> shippedLevels() {
    return pebblix::listLevelFiles(std::string(PEBBLIX_SOURCE_DIR) + "/content/levels");
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, HintFromTheStart, testing::ValuesIn(shippedLevels()),
                         [](const auto& level) { return level.param.stem().string(); });

// One die two cells behind a goal that wants the 1, which two forward rolls bring up; the
// cell between them crumbles once the die has been on it.
const std::string AHEAD = levelText(R"(origin: 0 2
grid:
  1
  %
  o
end
die Normal at 0 0
)");

// The search runs on a thread of its own: on a busy machine it can take longer than the frames
// do, so frames are stepped until it answers or ten seconds have passed.
bool waitForAnswer(LevelSession& s, level::LevelHint& hint) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (s.session.stepUntil([&] { return !hint.searching(); }, 1)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return !hint.searching();
}

TEST(Hint, ThreePressesGiveTheDistanceTheDieAndTheWay) {
    LevelSession s(AHEAD);
    s.begin();
    auto& hint = *s.level->object().get<level::LevelHint>();
    s.key(Key::H);
    ASSERT_TRUE(waitForAnswer(s, hint));
    ASSERT_TRUE(hint.answer());
    EXPECT_EQ(hint.stage(), 1);
    EXPECT_EQ(hint.message(), "You are 2 moves from the best solution.");
    EXPECT_EQ(s.session.world().find("HintDie"), nullptr) << "no die is named yet";
    s.key(Key::H);
    EXPECT_EQ(hint.stage(), 2);
    EXPECT_NE(s.session.world().find("HintDie"), nullptr);
    EXPECT_EQ(s.session.world().find("HintArrow"), nullptr);
    s.key(Key::H);
    EXPECT_EQ(hint.stage(), 3);
    engine::SceneObject* arrow = s.session.world().find("HintArrow");
    ASSERT_NE(arrow, nullptr);
    // On the die's top, which the camera always sees (beside the die, the way forward would
    // hide behind it), leaning forward.
    const engine::Vec3 die = s.level->_dice[0]->transform().position();
    EXPECT_GT(arrow->transform().position().y, die.y + 0.5f);
    EXPECT_LT(std::abs(arrow->transform().position().x - die.x), 0.01f);
    EXPECT_GT(arrow->transform().position().z, die.z) << "forward";
    EXPECT_LT(arrow->transform().position().z, die.z + 0.5f) << "within the die's top";
    EXPECT_TRUE(hint.used());
    EXPECT_EQ(s.session.prefs().getInt(level::LevelHint::usedKey("Level001"), 0), 1);

    // A move makes it a new position: the hint is forgotten and its markers go.
    s.key(Key::Up);
    s.session.step();
    EXPECT_EQ(hint.stage(), 0);
    EXPECT_EQ(hint.message(), "");
    EXPECT_EQ(s.session.world().find("HintArrow"), nullptr);
}

TEST(Hint, PressesDuringTheSearchCountOnceItIsDone) {
    LevelSession s(AHEAD);
    s.begin();
    auto& hint = *s.level->object().get<level::LevelHint>();
    hint.Hint();
    hint.Hint();
    ASSERT_TRUE(waitForAnswer(s, hint));
    s.session.step();
    EXPECT_EQ(hint.stage(), 2);
}

TEST(Hint, APositionWithoutAWayToTheGoalSaysSo) {
    LevelSession s(AHEAD);
    s.begin();
    s.key(Key::Up);   // onto the crumbling tile
    s.key(Key::Down); // back: the tile falls, and with it the only way to the goal
    auto& hint = *s.level->object().get<level::LevelHint>();
    s.key(Key::H);
    ASSERT_TRUE(waitForAnswer(s, hint));
    EXPECT_EQ(hint.message(), "No way to the goal from here \xE2\x80\x94 undo or restart");
    s.key(Key::H);
    EXPECT_EQ(hint.stage(), 1) << "nothing more to show";
    EXPECT_EQ(s.session.world().find("HintDie"), nullptr);
}

TEST(Hint, IsIgnoredWhileTheLevelTakesNoInput) {
    LevelSession s(AHEAD);
    auto& hint = *s.level->object().get<level::LevelHint>();
    hint.Hint(); // during the intro
    EXPECT_FALSE(hint.searching());
    EXPECT_FALSE(hint.used());
    s.begin();
    s.level->isPaused = true; // the menu is open
    hint.Hint();
    EXPECT_FALSE(hint.searching());
}

} // namespace
