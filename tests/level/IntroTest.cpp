// The intro: the slow spin, the turn back with the dice dropping, and its end.
#include "LevelSession.h"

#include "engine/ui/UiImage.h"
#include "flow/ScoreKeeper.h"
#include "ui/UIController.h"

namespace {

using leveltest::LevelSession;
using leveltest::levelText;

// The origin is the top row's cell, so the goal 1 lies at 0 1 and the die starts on the plain tile
// at 0 0.
const std::string BOARD = levelText(R"(origin: 0 1
grid:
  1
  o
end
die Normal at 0 0
)");

// Spins until the press frame would take the yaw to `yawAtPress`, then presses a key there.
void pressAtYaw(LevelSession& s, float yawAtPress) {
    float dt = s.session.deltaTime();
    s.session.step();
    // Set one frame's spin short, since the press frame still turns by 10 * dt: at 60 frames a
    // second, 180 is set as about 179.83.
    s.level->transform().setEulerAngles({0, yawAtPress - 10 * dt, 0});
    s.session.step([](engine::InputState& in) { in.pressKey(engine::Key::Space); });
    // The release takes a frame of its own, so a caller gets the level back with one frame of the
    // turn back already run.
    s.session.step([](engine::InputState& in) { in.releaseKey(engine::Key::Space); });
}

TEST(Intro, SpinsWithTheDiceHoveringUntilAKeyIsPressed) {
    LevelSession s(BOARD);
    s.session.step();
    float before = s.yaw();
    s.session.step(); // no key: keep turning by 10 degrees a second
    EXPECT_NEAR(s.yaw() - before, 10 * s.session.deltaTime(), 1e-4);
    EXPECT_EQ(s.dieObject(0).transform().position().y, 50);
    EXPECT_TRUE(s.level->isPaused);
    EXPECT_FALSE(s.session.interface()->object().activeSelf()) << "interface hidden";
}

TEST(Intro, TurnsBackATenthAndDropsHalfPerFrameThenEndsFacingForward) {
    LevelSession s(BOARD);
    pressAtYaw(s, 180); // the release frame is the first of the turn back
    // One frame in: 180 * 0.9 = 162 and 50 * 0.5 = 25. The limit of 100 below lets an intro that
    // never ends fail on the frame count instead of hanging.
    float expectedYaw = 162, expectedHeight = 25;
    int frames = 1;
    EXPECT_NEAR(s.yaw(), expectedYaw, 1e-3);
    EXPECT_NEAR(s.dieObject(0).transform().position().y, expectedHeight, 1e-4);
    while (!s.level->finishedIntro && frames < 100) {
        s.session.step();
        ++frames;
        expectedYaw *= 0.9f;
        expectedHeight *= 0.5f;
        // The last frame puts yaw and height at exactly 0 instead of shrinking them once more (the
        // yaw would be about 0.93), so the running values no longer apply.
        if (s.level->finishedIntro) break;
        ASSERT_NEAR(s.yaw(), expectedYaw, 1e-2) << "frame " << frames;
        ASSERT_NEAR(s.dieObject(0).transform().position().y, expectedHeight, 1e-4);
    }
    EXPECT_EQ(frames, 50) << "the first frame at most 1 degree: 180 * 0.9^50 < 1 < 180 * 0.9^49";
    EXPECT_EQ(s.yaw(), 0);
    EXPECT_EQ(s.dieObject(0).transform().position().y, 0);
    EXPECT_TRUE(s.die(0).isActive);
    EXPECT_FALSE(s.level->isPaused);
    EXPECT_TRUE(s.session.interface()->object().activeSelf());
}

TEST(Intro, EndsAtYawZeroWhetherThePressComesJustAfterZeroOrAsTheSpinPasses360) {
    // 0.5 is already under the 1 degree at which the turn ends; 360.05 makes the press frame
    // itself cross the full circle, where a yaw not wrapped would have a whole turn to go back.
    for (float yaw : {0.5f, 360.05f}) {
        LevelSession s(BOARD);
        pressAtYaw(s, yaw);
        if (!s.level->finishedIntro) s.session.step();
        EXPECT_TRUE(s.level->finishedIntro) << yaw;
        EXPECT_EQ(s.yaw(), 0) << yaw;
        EXPECT_FALSE(s.level->isPaused) << yaw;
        // Halving from 50 cannot reach the board in so few frames, so the end of the intro has to
        // set the height itself.
        EXPECT_EQ(s.dieObject(0).transform().position().y, 0) << "put on the board";
        EXPECT_TRUE(s.tile(0, 0).isOccupied);
    }
}

// The goal is the middle cell, but one roll forward from 6 up shows a 3, so the first move lands
// on it without solving the level.
std::string touchHintLevel() {
    return levelText(R"(origin: 0 2
grid:
  o
  1
  o
end
die Normal at 0 0
)",
                     2, "touchHint: true\n");
}

TEST(TouchHint, FadesInOnAnUnsolvedFirstLevelAndOutAfterItsFirstMove) {
    LevelSession s(touchHintLevel());
    s.session.world().setIsPhone(true);
    ASSERT_NE(s.level->mobileTutorial, nullptr);
    auto& image = *s.level->mobileTutorial->get<engine::UiImage>();
    s.begin();
    ASSERT_TRUE(s.level->willShowMobileTutorial);
    s.session.step(10);
    EXPECT_FLOAT_EQ(image.color.a, 1);
    s.session.tapKey(engine::Key::Up);
    // The flag drops with the move itself, while the image needs the frames after it to fade.
    EXPECT_FALSE(s.level->willShowMobileTutorial);
    s.session.step(10);
    EXPECT_FLOAT_EQ(image.color.a, 0);
}

TEST(TouchHint, ADesktopWithoutATouchScreenNeverShowsIt) {
    LevelSession s(touchHintLevel());
    s.session.world().setIsPhone(false);
    auto& image = *s.level->mobileTutorial->get<engine::UiImage>();
    s.begin();
    EXPECT_FALSE(s.level->willShowMobileTutorial);
    // The same ten frames bring the hint to full on a phone, so a fade that wrongly began would
    // show here.
    s.session.step(10);
    EXPECT_FLOAT_EQ(image.color.a, 0);
}

} // namespace
