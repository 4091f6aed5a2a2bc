// The on-screen arrows around the selected die on the shipped scenes: they carry their
// pictures, stand only where the die can go, and a click on one rolls the die that way.
#include "board/RollCube.h"
#include "engine/physics/Physics.h"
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

// Where on the board a player reads a point of the screen: the tile top under it.
engine::Vec3 boardUnder(const engine::Camera& camera, engine::Vec3 onScreen) {
    const engine::Ray ray = camera.screenPointToRay({onScreen.x, onScreen.y});
    const float t = (-0.5f - ray.origin.y) / ray.direction.y;
    return ray.origin + ray.direction * t;
}

TEST_F(InLevel, EachArrowShowsOverTheCellItRollsTheDieTo) {
    enterLevel(1);
    for (engine::Vec2 screen :
         {engine::Vec2{1280, 720}, engine::Vec2{720, 1280}, engine::Vec2{1560, 720}}) {
        world.setScreenSize(screen);
        runner.stepSeconds(1); // the camera has closed in on the board
        const engine::Camera& camera = *world.mainCamera();
        const engine::Vec3 die = activeLevel()->_dice[0]->transform().position();
        struct Way {
            const char* arrow;
            float dx, dz;
        };
        // Level 1's die starts on the bottom row with room left, right and ahead.
        for (Way way :
             {Way{"UpButton", 0, 1}, Way{"LeftButton", -1, 0}, Way{"RightButton", 1, 0}}) {
            const engine::Vec3 arrow =
                at(std::string("DirectionalCanvas/") + way.arrow)->transform().position();
            const engine::Vec3 read = boardUnder(camera, camera.worldToScreenPoint(arrow));
            EXPECT_NEAR(read.x, die.x + way.dx, 0.5f) << way.arrow << " on " << screen.x;
            EXPECT_NEAR(read.z, die.z + way.dz, 0.5f) << way.arrow << " on " << screen.x;
        }
    }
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
