// The game steps at its own fixed rate: on a 30, 60, 144 or 240 Hz display the same keys at the
// same times give the same board at the same times, through the intro, rolls, ice, wind and an
// ice die's run.
#include "LevelSession.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

namespace {

using engine::Key;

const char* const BOARD = R"(pebblix-level 1
idealMoveNumber: 5
origin: 0 3
grid:
  o o o o 6
  o ~ ~ > o
  o cw o % o
  o o o o o
end
die Normal at 0 0 speed 200
die Ice at 4 0 speed 200
)";

// What the player sees at one moment.
struct Moment {
    std::vector<engine::Vec3> positions;
    std::vector<engine::Quat> rotations;
    float yaw = 0;
    int moves = 0;
    bool operator==(const Moment& o) const {
        if (positions.size() != o.positions.size() || yaw != o.yaw || moves != o.moves)
            return false;
        for (size_t i = 0; i < positions.size(); ++i)
            if (!positions[i].exactlyEquals(o.positions[i]) || rotations[i].x != o.rotations[i].x ||
                rotations[i].y != o.rotations[i].y || rotations[i].z != o.rotations[i].z ||
                rotations[i].w != o.rotations[i].w)
                return false;
        return true;
    }
};

// Every display rate here has a frame boundary each sixth of a second; keys go down and up at
// such times, and the board is looked at after each.
constexpr int SIXTHS = 6;

// Plays the script on a display of `hz` and returns the board at every sixth of a second.
std::vector<Moment> playAt(int hz) {
    level::SessionOptions options = leveltest::sessionOptions();
    options.fixedDeltaTime = 1.0f / static_cast<float>(hz);
    level::HeadlessLevelSession session(options);
    auto parsed = pebblix::parseLevel(BOARD, "display-rate.level");
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    level::LevelController& level = session.load(*parsed.level, "Level001");
    // Sixths of a second at which a key goes down; it comes up half a second later.
    const std::map<int, Key> presses = {
        {6, Key::Space},                                    // ends the intro's spin
        {18, Key::Up},   {24, Key::Up},   {30, Key::Right}, // onto the ice, then the wind's push
        {42, Key::Tab},  {48, Key::Left},                   // the ice die runs to the far side
    };
    std::vector<Moment> moments;
    const int lastSixth = 72;
    for (int frame = 0; frame * SIXTHS < lastSixth * hz; ++frame) {
        // Does this display frame begin on a sixth of a second, and which?
        std::optional<Key> down, up;
        if ((frame * SIXTHS) % hz == 0) {
            int sixth = frame * SIXTHS / hz;
            if (auto it = presses.find(sixth); it != presses.end()) down = it->second;
            if (auto it = presses.find(sixth - 3); it != presses.end()) up = it->second;
        }
        session.step([&](engine::InputState& in) {
            if (up) in.releaseKey(*up);
            if (down) in.pressKey(*down);
        });
        if (((frame + 1) * SIXTHS) % hz != 0) continue;
        Moment m;
        for (engine::SceneObject* die : level._dice) {
            m.positions.push_back(die->transform().position());
            m.rotations.push_back(die->transform().rotation());
        }
        m.yaw = level.transform().eulerAngles().y;
        m.moves = level.MoveCount;
        moments.push_back(m);
    }
    return moments;
}

TEST(DisplayRate, TheSameKeysAtTheSameTimesGiveTheSameBoardOnEveryDisplay) {
    const std::vector<Moment> at60 = playAt(60);
    ASSERT_EQ(at60.size(), 72u);
    ASSERT_EQ(at60.back().moves, 4) << "the script plays its moves";
    // The normal die slid over the ice and the wind pushed it on; the ice die ran to the edge.
    EXPECT_TRUE(at60.back().positions[0].exactlyEquals({4, 0, 2}));
    EXPECT_TRUE(at60.back().positions[1].exactlyEquals({0, 0, 0}));
    for (int hz : {30, 144, 240}) {
        const std::vector<Moment> other = playAt(hz);
        ASSERT_EQ(other.size(), at60.size()) << hz << " Hz";
        for (size_t i = 0; i < at60.size(); ++i) {
            EXPECT_TRUE(other[i] == at60[i])
                << hz << " Hz differs from 60 Hz at " << (i + 1) << "/6 s: die 0 at "
                << other[i].positions[0].x << "," << other[i].positions[0].y << ","
                << other[i].positions[0].z << " against " << at60[i].positions[0].x << ","
                << at60[i].positions[0].y << "," << at60[i].positions[0].z;
            if (!(other[i] == at60[i])) break;
        }
    }
}

} // namespace
