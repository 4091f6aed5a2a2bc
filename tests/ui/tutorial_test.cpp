// A teaching level's tutorial on the shipped scenes: it fades in once the player can act,
// stays in view, and is gone once its lesson is learnt.
#include "engine/render/SpriteRenderer.h"
#include "flow/ScoreKeeper.h"
#include "ui/TutorialHelper.h"
#include "ui_test_support.h"

using uitest::InLevel;

namespace {

struct TutorialTest : InLevel {
    engine::SpriteRenderer* picture() const {
        engine::SceneObject* tutorial = at("Levels/Level001/Tutorial");
        if (!tutorial || tutorial->childCount() == 0) return nullptr;
        return tutorial->child(0).get<engine::SpriteRenderer>();
    }
    void solveLevel1() {
        runner.tapKey(engine::Key::Up);
        runner.step(2);
        ASSERT_TRUE(runner.stepUntil([&] { return !activeLevel()->isMoving; }, 600));
        runner.tapKey(engine::Key::Up);
        ASSERT_TRUE(runner.stepUntil([&] { return ui().isShowingResults; }, 900));
    }
};

TEST_F(TutorialTest, ATeachingLevelFadesItsPictureInOnceThePlayerCanAct) {
    ASSERT_TRUE(flow::startGameAtLevel(world, 1));
    runner.step(30);
    ASSERT_NE(picture(), nullptr);
    ASSERT_NE(picture()->sprite, nullptr) << "the picture the level file names exists";
    EXPECT_EQ(picture()->color.a, 0) << "hidden while the intro spins";
    runner.tapKey(engine::Key::Space);
    ASSERT_TRUE(runner.stepUntil([&] { return !activeLevel()->isPaused; }, 900));
    runner.stepSeconds(1.2f);
    EXPECT_EQ(picture()->color.a, 1);
    // In front of the camera, nearer than the board.
    engine::Vec3 eye = world.find("MainCamera")->transform().position();
    engine::Vec3 at = picture()->transform().position();
    EXPECT_LT((at - eye).magnitude(), 5.0f);

    solveLevel1();
    runner.stepSeconds(1.1f);
    EXPECT_EQ(picture()->color.a, 0) << "a solved level's lesson is learnt";
}

TEST_F(TutorialTest, ALearntLessonStaysHiddenWhenTheLevelIsPlayedAgain) {
    ASSERT_TRUE(flow::startGameAtLevel(world, 1));
    // Level 1 solved before: its tutorial's lesson is on record.
    world.find("_MainGameController")->get<flow::ScoreKeeper>()->score[0] = 2;
    runner.step(30);
    runner.tapKey(engine::Key::Space);
    ASSERT_TRUE(runner.stepUntil([&] { return !activeLevel()->isPaused; }, 900));
    runner.stepSeconds(1.5f);
    ASSERT_NE(picture(), nullptr);
    EXPECT_EQ(picture()->color.a, 0);
}

} // namespace
