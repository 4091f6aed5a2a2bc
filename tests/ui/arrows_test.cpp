// The on-screen arrows around the selected die on the shipped scenes: they carry their
// pictures, stand only where the die can go, and a click on one rolls the die that way.
#include "board/RollCube.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "ui_test_support.h"

using uitest::InLevel;

namespace {

TEST_F(InLevel, ClickingAnArrowRollsTheSelectedDieThatWay) {
    enterLevel(1);
    for (const char* arrow : {"UpButton", "DownButton", "LeftButton", "RightButton"}) {
        auto* sprite = at(std::string("DirectionalCanvas/") + arrow)->get<engine::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr) << arrow;
        EXPECT_NE(sprite->sprite, nullptr) << arrow << " has its picture";
    }
    engine::SceneObject* up = at("DirectionalCanvas/UpButton");
    engine::SceneObject* down = at("DirectionalCanvas/DownButton");
    engine::Vec3 die = activeLevel()->_dice[0]->transform().position();
    // Level 1's die starts on the bottom row: it can go up but not down.
    EXPECT_NEAR((up->transform().position() - die).magnitude(), 1.0f, 0.6f);
    EXPECT_GT((down->transform().position() - die).magnitude(), 100.0f) << "no way down";

    engine::Vec3 onScreen = world.mainCamera()->worldToScreenPoint(up->transform().position());
    runner.tapMouse({onScreen.x, onScreen.y});
    ASSERT_TRUE(runner.stepUntil([&] { return activeLevel()->MoveCount == 1; }, 120));
    ASSERT_TRUE(runner.stepUntil([&] { return !activeLevel()->isMoving; }, 600));
    runner.step(2);
    engine::Vec3 now = activeLevel()->_dice[0]->transform().position();
    EXPECT_NEAR(now.z, die.z + 1, 0.01f) << "rolled forward";
    EXPECT_NEAR(now.x, die.x, 0.01f);
}

TEST_F(InLevel, ShowingTheArrowsChangesNothingAboutTheDie) {
    // The arrows ask every frame which ways are open. Asking must not clear the die's
    // first-move flag (a refused roll does), or a later wind or air push would land
    // differently with the arrows on than off, or on a phone.
    enterLevel(1);
    auto* cube = activeLevel()->_dice[0]->get<board::RollCube>();
    ASSERT_NE(cube, nullptr);
    cube->initialMove = true;
    runner.step(3);
    EXPECT_GT((at("DirectionalCanvas/DownButton")->transform().position() -
               activeLevel()->_dice[0]->transform().position())
                  .magnitude(),
              100.0f)
        << "the arrows are up, and the way down is closed";
    EXPECT_TRUE(cube->initialMove);
}

} // namespace
