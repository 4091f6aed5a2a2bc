// A recorded session replays to the same dice, faces, move count and save file; a damaged
// replay file is refused with the line that is wrong.
#include "../level/LevelSession.h"
#include "../support/ScratchFolder.h"

#include "board/DiceCheck.h"
#include "flow/ScoreKeeper.h"
#include "input/InputRecorder.h"
#include "input/InputReplay.h"

#include <fstream>
#include <sstream>

namespace {

using engine::Key;

// Opened as binary so that save files compare byte for byte. A file that cannot be opened reads as
// an empty string.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// This is the game's real first level, so the moves pressed below depend on its layout.
std::string level001() {
    return readFile(std::string(PEBBLIX_SOURCE_DIR) + "/content/levels/Level001.level");
}

// What the session ends with: each die's cell and face, the move count, the results.
std::string endState(leveltest::LevelSession& s) {
    // Everything goes into one line of text, so two sessions compare with a single check and a
    // failure prints both ends in full. A part of it looks like "2,3 shows 5; ", and the move
    // count closes it.
    std::ostringstream out;
    for (size_t i = 0; i < s.level->_dice.size(); ++i) {
        auto [x, z] = s.cell(i);
        out << x << "," << z << " shows "
            << s.dieObject(i).get<board::DiceCheck>()->GetNumber({0, 1, 0}, 30) << "; ";
    }
    out << "moves " << s.level->MoveCount << (s.level->isDone ? ", results in" : "");
    return out.str();
}

// At 60 steps a second this is 15 seconds. The last key, pad or stick change is at frame 460,
// which leaves 440 frames for the dice to come to rest.
constexpr std::uint64_t FRAMES = 900;

TEST(InputRecording, ARecordedSessionReplaysToTheSameEndAndTheSameSaveFile) {
    testsupport::ScratchFolder scratch;
    const float dt = 1.0f / 60.0f;
    // A session with a wrong move, an undo by key, a pointer wandering, a held key and a pad.
    struct Press {
        std::uint64_t frame;
        Key key;
        bool down;
    };
    // The move count should run 1 for Right, 2 for the D-pad, back to 1 for Z, then 2 for Up, 3
    // for W and 4 for the stick. Up is held for 60 frames and still counts once.
    const Press presses[] = {{5, Key::Space, true},  {7, Key::Space, false},
                             {90, Key::Right, true}, {93, Key::Right, false},
                             {160, Key::Z, true},    {161, Key::Z, false},
                             {200, Key::Up, true},   {260, Key::Up, false},
                             {300, Key::W, true},    {302, Key::W, false}};
    std::string recorded;
    {
        // The two sessions save into separate folders, "a" and "b", so the replay does not start
        // from the progress the recording left behind.
        leveltest::LevelSession s(level001(), "Level001", scratch / "a");
        auto recorder =
            input::InputRecorder::create(scratch / "session.replay", dt, 1, {}, nullptr);
        ASSERT_TRUE(recorder);
        engine::World& world = s.session.world();
        for (std::uint64_t frame = 0; frame < FRAMES; ++frame) {
            // The order within a frame matters: begin the frame, apply its input, capture it, then
            // step. A capture before the input or after the step would not record what the step
            // acted on.
            world.input().beginFrame();
            for (const Press& p : presses)
                if (p.frame == frame) {
                    if (p.down)
                        world.input().pressKey(p.key);
                    else
                        world.input().releaseKey(p.key);
                }
            world.input().setPointer({static_cast<float>(frame % 7) * 10, 300});
            // A gamepad too: a D-pad tap, and the stick pushed over and brought back.
            if (frame == 130) world.input().pressPad(engine::PadButton::DpadLeft);
            if (frame == 131) world.input().releasePad(engine::PadButton::DpadLeft);
            // The stick flickers between -1 and -0.97 for 60 frames, so the recording has a small
            // change to keep on each of them, while the tilt as a whole must count as one move.
            if (frame >= 400 && frame < 460)
                world.input().setLeftStick({frame % 2 ? -1.0f : -0.97f, 0.01f});
            if (frame == 460) world.input().setLeftStick({});
            recorder->capture(frame, world.input(), world.screenSize());
            world.step(dt);
        }
        // This is the number of frames, not the index of the last one, and the replay has to
        // report the same number.
        ASSERT_TRUE(recorder->finish(FRAMES));
        recorded = endState(s);
        // Right, the D-pad's left (taken back by Z), Up, W and the stick's left.
        ASSERT_NE(recorded.find("moves 4"), std::string::npos) << recorded;
    }
    std::string error;
    auto replay = input::InputReplay::read(scratch / "session.replay", &error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->frames(), FRAMES);
    EXPECT_EQ(replay->level(), 1);
    EXPECT_FLOAT_EQ(replay->dt(), dt);
    leveltest::LevelSession s(level001(), "Level001", scratch / "b");
    engine::World& world = s.session.world();
    for (std::uint64_t frame = 0; frame < replay->frames(); ++frame) {
        // One feed takes the place of the whole input part of the recording loop, so it too has to
        // come before the step.
        replay->feed(frame, world.input());
        // The screen size comes from the recording, because pointer positions mean something only
        // against the screen they were captured on.
        world.setScreenSize(replay->screen());
        world.step(replay->dt());
    }
    EXPECT_EQ(endState(s), recorded);
    EXPECT_EQ(readFile(scratch / "b" / "pebblix_save.dat"),
              readFile(scratch / "a" / "pebblix_save.dat"));
}

TEST(InputRecording, ADamagedFileIsRefusedNamingTheLine) {
    struct Case {
        const char* what;
        std::string text;
        std::string where; // "name:line: "
    } cases[] = {
        {"another file", "hello\n", "s:1: "},
        {"a later version", "pebblix-replay 2\ndt 0.01\nend 1\n", "s:1: "},
        {"an unknown key", "pebblix-replay 1\ndt 0.01\n3 down Banana\nend 5\n", "s:3: "},
        {"frames going back", "pebblix-replay 1\ndt 0.01\n3 down A\n2 up A\nend 5\n", "s:4: "},
        {"a bad frame time", "pebblix-replay 1\ndt 0\nend 5\n", "s:2: "},
        {"cut short", "pebblix-replay 1\ndt 0.01\n3 down A\n", "s:3: "},
        {"an unknown event", "pebblix-replay 1\ndt 0.01\n3 jump\nend 5\n", "s:3: "},
        {"a mouse button too many", "pebblix-replay 1\ndt 0.01\n3 press 7\nend 5\n", "s:3: "},
        {"something after the end", "pebblix-replay 1\ndt 0.01\nend 5\n6 down A\n", "s:4: "},
        {"a file outside the player's folder",
         "pebblix-replay 1\ndt 0.01\nfile ../../etc/passwd 41\nend 5\n", "s:3: "},
        {"a file not in hex", "pebblix-replay 1\ndt 0.01\nfile pebblix_save.dat 4g\nend 5\n",
         "s:3: "},
        {"a pad button unknown", "pebblix-replay 1\ndt 0.01\n3 pad down Turbo\nend 5\n", "s:3: "},
        {"a stick past full tilt", "pebblix-replay 1\ndt 0.01\n3 stick 2 0\nend 5\n", "s:3: "},
        {"a touch phase unknown",
         "pebblix-replay 1\ndt 0.01\n3 touches 1 0 1 1 0 0 wiggle\nend 5\n", "s:3: "},
        // A session is at most a day long: an end past that, or below 0, is no session.
        {"a negative end", "pebblix-replay 1\ndt 0.01\n3 down A\nend -1\n", "s:4: "},
        {"an end too far", "pebblix-replay 1\ndt 0.01\nend 2147483648\n", "s:3: "},
        {"an end years away", "pebblix-replay 1\ndt 0.01\nend 2147483647\n", "s:3: "},
        {"a frame time too small to move", "pebblix-replay 1\ndt 1e-45\nend 5\n", "s:2: "},
        {"an empty file", "", "s: "},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(input::InputReplay::parse(c.text, "s", &error)) << c.what;
        // rfind with position 0 looks only at the very start, so a right line number further along
        // in the message does not count.
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << c.what << ": " << error;
    }
    // A huge bad line is quoted by its start and length, not echoed whole.
    std::string error;
    const std::string line(30'000'000, 'x');
    EXPECT_FALSE(
        input::InputReplay::parse("pebblix-replay 1\ndt 0.01\n" + line + "\nend 5\n", "s", &error));
    EXPECT_LT(error.size(), 200u);
    EXPECT_NE(error.find("30000000 bytes"), std::string::npos) << error;
    // The counterpart to the refusals: Windows line ends, a comment line and an event on frame 0
    // are all accepted.
    EXPECT_TRUE(input::InputReplay::parse(
        "pebblix-replay 1\r\n# made by hand\r\ndt 0.02\r\n0 down A\r\nend 1\r\n", "s", &error))
        << error;
}

TEST(InputRecording, AnEndlessOrHugeFileIsRefusedWithoutReadingItAll) {
    testsupport::ScratchFolder scratch;
    // Sparse: no disk taken, and reading it all would take a gigabyte of memory.
    std::ofstream(scratch / "huge.replay") << "pebblix-replay 1\ndt 0.01\n";
    // The header lines are valid and the size is 1 GiB, so it has to be the size that gets the
    // file refused.
    std::filesystem::resize_file(scratch / "huge.replay", 1u << 30);
    std::string error;
    EXPECT_FALSE(input::InputReplay::read(scratch / "huge.replay", &error));
    EXPECT_NE(error.find("larger than " + std::to_string(input::MAX_REPLAY_BYTES) + " bytes"),
              std::string::npos)
        << error;
    // An endless device is not read at all.
    EXPECT_FALSE(input::InputReplay::read("/dev/zero", &error));
    // The device is refused for what it is, as reading it to find its size would never end.
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

TEST(InputRecording, NamesAndBytesGoBothWays) {
    // Covers every key as long as the enum's values run from 0 up to Count without gaps. Count
    // itself is no key; it is the answer for an unknown name.
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        auto key = static_cast<Key>(k);
        EXPECT_EQ(input::keyNamed(input::keyName(key)), key) << input::keyName(key);
    }
    EXPECT_EQ(input::keyNamed("Nothing"), Key::Count);
    std::string bytes;
    // All 256 byte values are used, so the zero byte and those above 127, which may be negative as
    // a char, have to survive the trip through hex.
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    EXPECT_EQ(input::fromHex(input::toHex(bytes)), bytes);
}

} // namespace
