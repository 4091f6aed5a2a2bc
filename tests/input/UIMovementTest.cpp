// The on-screen arrows' pulse: restarted together after every blocked spell, never while held.
#include "../level/LevelSession.h"

#include "engine/anim/Animator.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneFile.h"
#include "engine/scene/World.h"
#include "flow/GameLaunch.h"
#include "flow/GameScenes.h"
#include "input/UIMovement.h"

#include <algorithm>
#include <array>

namespace {

using engine::Animator;
using leveltest::LevelSession;
using leveltest::levelText;

// Checks when the four arrow animations are restarted as one. The helpers collect the animators,
// push them out of step, and test that they share one time near the start. ArrowWorld runs the
// movement component in a bare world, where the test sets the request and the held direction by
// hand; the other tests use a played level and the shipped scene. The arrows must be scattered
// before the step that should restart them, since arrows already in step would prove nothing.
std::array<Animator*, 4> arrowAnimators(const input::UIMovement& movement) {
    return {movement.UpButton->get<Animator>(), movement.DownButton->get<Animator>(),
            movement.LeftButton->get<Animator>(), movement.RightButton->get<Animator>()};
}

// Out of step, as four arrows would be if nothing restarted them.
void scatter(const std::array<Animator*, 4>& arrows) {
    // The arrows start at 0.1, 0.3, 0.5 and 0.7, so the first and the last, which the tests
    // compare, are 0.6 apart.
    float at = 0.1f;
    for (Animator* a : arrows) {
        a->play("Arrow", -1, at);
        at += 0.2f;
    }
}

// Each time is compared with the first one, so the bound on the first arrow at the end holds for
// the other three too.
void expectPulsingTogetherFromTheStart(const std::array<Animator*, 4>& arrows, float within) {
    for (Animator* a : arrows) {
        EXPECT_EQ(a->currentState(), "Arrow");
        EXPECT_FLOAT_EQ(a->normalizedTime(), arrows[0]->normalizedTime());
    }
    EXPECT_LT(arrows[0]->normalizedTime(), within);
}

// The world is declared before the reference because members are initialised in that order and the
// reference is made from the world.
struct ArrowWorld : testing::Test {
    engine::World world;
    input::UIMovement& movement = world.createObject("DirectionalCanvas").add<input::UIMovement>();

    ArrowWorld() {
        // Walks the addresses of the four fields so that each field itself is set to its new
        // button. All are filled before the first step below.
        for (engine::SceneObject** button : {&movement.UpButton, &movement.DownButton,
                                             &movement.LeftButton, &movement.RightButton}) {
            *button = &world.createObject("Button", &movement.object());
            (*button)->add<Animator>().states = {{"Idle", 1, true, {}, {}},
                                                 {"Arrow", 1, true, {}, {}}};
        }
        world.step(0.1f);
    }
};

TEST_F(ArrowWorld, AHeldRequestHoldsOffTheRestartUntilItIsCleared) {
    auto arrows = arrowAnimators(movement);
    scatter(arrows);
    // Asks for a restart. The held right key blocks it and the request stays set; after Clear the
    // next step carries it out and resets the flag.
    movement.startSync = true;
    movement.RightKey();
    world.step(0.1f);
    EXPECT_TRUE(movement.startSync);
    EXPECT_NE(arrows[0]->normalizedTime(), arrows[3]->normalizedTime()) << "not restarted";

    movement.Clear();
    world.step(0.1f);
    EXPECT_FALSE(movement.startSync);
    // The restarted animation may already have moved on by the 0.1 step, so the bound lies just
    // above 0.1 and not at zero.
    expectPulsingTogetherFromTheStart(arrows, 0.11f);

    // With the request used up, the same step must leave the arrows apart.
    scatter(arrows);
    world.step(0.1f);
    EXPECT_NE(arrows[0]->normalizedTime(), arrows[3]->normalizedTime())
        << "restarted once per request";
}

// The goal is at 1,1. The Up roll in the test below goes from 0,0 to 0,1, so it does not finish
// the level.
const std::string TWO_BY_TWO = levelText(R"(origin: 0 1
grid:
  o 6
  o o
end
die Normal at 0 0
)");

TEST(ArrowPulse, RestartsTogetherAfterAMove) {
    LevelSession s(TWO_BY_TWO);
    s.begin();
    auto* movement = s.session.world().find("DirectionalCanvas")->get<input::UIMovement>();
    ASSERT_NE(movement, nullptr);
    auto arrows = arrowAnimators(*movement);
    for (Animator* a : arrows) ASSERT_NE(a, nullptr);
    // The bound of 1 allows any point in the first pass: here the arrows only have to be together.
    // They are scattered next, so that a later match must come from the move.
    expectPulsingTogetherFromTheStart(arrows, 1);
    scatter(arrows);

    // Returns as soon as the level is ready again, so only a few frames can pass between the
    // restart and the check, which is why that check allows just three.
    s.key(engine::Key::Up);
    ASSERT_EQ(s.level->MoveCount, 1);
    // The first unblocked frames: the four arrows start over as one.
    expectPulsingTogetherFromTheStart(arrows, 3 * s.session.deltaTime() / 1.2f);
}

// The shipped scene's arrows carry the pulse the restart plays, and it shows.
TEST(ArrowPulse, TheMainGameArrowsPulseInScale) {
    flow::registerGameComponents();
    engine::Resources resources;
    auto content =
        flow::GameContent::inFolder(std::filesystem::path(PEBBLIX_SOURCE_DIR) / "content");
    auto fault = flow::loadGameResources(content, resources);
    ASSERT_FALSE(fault) << fault->text();
    auto scene = engine::loadSceneFile(content.scenesFolder / "MainGame.json", resources);
    ASSERT_TRUE(scene.ok()) << scene.error->text();
    // Declared after the resources it points to, so it is destroyed before them.
    engine::World world;
    world.setResources(&resources); // the interface looks up its pictures and materials
    for (auto& root : scene.roots) world.adopt(std::move(root));
    auto* movement = world.find("DirectionalCanvas")->get<input::UIMovement>();
    ASSERT_NE(movement, nullptr);
    world.step(0.01f);
    for (Animator* a : arrowAnimators(*movement)) {
        ASSERT_NE(a, nullptr);
        auto arrow = std::find_if(a->states.begin(), a->states.end(),
                                  [](auto& state) { return state.name == "Arrow"; });
        ASSERT_NE(arrow, a->states.end());
        EXPECT_TRUE(arrow->loop) << "the arrows keep pulsing while they wait";
        // The scale is read right after play with no step between, so this relies on play posing
        // the object at once. Time 0 gives the resting size and 0.5 the size halfway through; from
        // a resting x of 1 the second must lie between 1.05 and 1.3.
        ASSERT_TRUE(a->play("Arrow", -1, 0));
        engine::Vec3 rest = a->transform().localScale();
        ASSERT_TRUE(a->play("Arrow", -1, 0.5f));
        EXPECT_GT(a->transform().localScale().x, rest.x * 1.05f) << a->object().name();
        EXPECT_LT(a->transform().localScale().x, rest.x * 1.3f) << "gently";
    }
}

} // namespace
