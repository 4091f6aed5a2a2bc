// The Air die's pulse, the push it gives, and the effects it leaves.
#include "Board.h"

#include "board/AirExplode.h"
#include "board/AirPulse.h"
#include "board/RingExpand.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"

namespace boardtest {
namespace {

engine::SceneObject* findRoot(engine::World& world, std::string_view prefix) {
    for (auto& r : world.roots())
        if (r->name().starts_with(prefix) && !r->isDestroyed()) return r.get();
    return nullptr;
}

TEST(AirPulse, PushesTheFirstDieInLineWhenItCanMove) {
    struct Case {
        const char* name;
        Kind hitKind;
        bool beyondOpen;
        bool pushed;
    } cases[] = {{"normal die, open beyond", Kind::Normal, true, true},
                 {"stone die", Kind::Stone, true, false},
                 {"blocked die", Kind::Normal, false, false}};
    for (auto& c : cases) {
        Board b;
        b.row(0, 4, 0, Tile::NORMAL);
        if (c.beyondOpen) b.tile(5, 0, Tile::NORMAL);
        RollCube& air = b.die(0, 0, Kind::Air);
        RollCube& hit = b.die(4, 0, c.hitKind);
        b.play();
        int finishes = 0;
        ASSERT_TRUE(b.roll(air, {1, 0, 0}));
        b.runner.stepUntil([&] { return !air.isRotating; }, 500);
        // The pushed die's slide has begun; the rolling die did not end the move.
        EXPECT_EQ(hit.runningRoutineCount(), c.pushed ? 1u : 0u) << c.name;
        EXPECT_EQ(b.level->isMoving, c.pushed) << c.name;
        (void)finishes;
        engine::SceneObject* pulse = findRoot(b.world, "Distortion");
        ASSERT_NE(pulse, nullptr) << c.name;
        EXPECT_TRUE(pulse->get<board::AirPulse>()->destination.exactlyEquals({4, 0, 0})) << c.name;
        b.settle();
        EXPECT_EQ(cellOf(hit.object()), c.pushed ? Cell(5, 0) : Cell(4, 0)) << c.name;
        EXPECT_EQ(cellOf(air.object()), Cell(1, 0)) << c.name;
        EXPECT_TRUE(hit.CurrentDirection.exactlyEquals(c.pushed ? Vec3::zero() : Vec3::zero()));
    }
}

TEST(AirPulse, FlysSixUnitsWhenNoDieIsInLineAndBurstsThere) {
    Board b;
    b.row(0, 1, 0, Tile::NORMAL);
    b.row(0, 1, 2, Tile::NORMAL);
    RollCube& air = b.die(0, 0, Kind::Air);
    RollCube& aside = b.die(1, 2); // not in the pulse's line
    b.play();
    ASSERT_TRUE(b.roll(air, {1, 0, 0}));
    b.runner.stepUntil([&] { return !air.isRotating; }, 500);
    EXPECT_FALSE(b.level->isMoving) << "the air die ends its own move";
    engine::SceneObject* pulse = findRoot(b.world, "Distortion");
    ASSERT_NE(pulse, nullptr);
    Vec3 dest = pulse->get<board::AirPulse>()->destination;
    // Six on from where the roll ended, before the landing snap took the overshoot away.
    EXPECT_NEAR(dest.x, 7.02f, 0.05f);
    EXPECT_GT(dest.y, 0.0f);
    EXPECT_NEAR(dest.z, 0, 1e-4f);
    int frames = 0;
    while (findRoot(b.world, "Distortion") && frames < 100) {
        b.runner.step();
        ++frames;
    }
    EXPECT_NEAR(frames, 18, 1) << "six units at 20 per second";
    engine::SceneObject* burst = findRoot(b.world, "Explode");
    ASSERT_NE(burst, nullptr);
    EXPECT_LT(distance(burst->transform().position(), dest), 1e-4f);
    EXPECT_EQ(cellOf(aside.object()), Cell(1, 2));
    // The burst fades by one alpha unit a second, growing 0.01 a frame, then goes.
    Vec3 scale = burst->transform().localScale();
    b.runner.step(10);
    EXPECT_NEAR(burst->transform().localScale().x, scale.x + 0.1f, 1e-4f);
    b.runner.step(60);
    EXPECT_EQ(findRoot(b.world, "Explode"), nullptr);
}

TEST(AirPulse, AColliderInLineHidesTheDieBehindIt) {
    Board b;
    b.row(0, 5, 0, Tile::NORMAL);
    RollCube& air = b.die(0, 0, Kind::Air);
    RollCube& hidden = b.die(4, 0);
    b.block({2.5f, 0, 0}).get<engine::Collider>()->size = {0.2f, 0.2f, 0.2f};
    b.play();
    ASSERT_TRUE(b.roll(air, {1, 0, 0}));
    b.settle();
    EXPECT_EQ(cellOf(hidden.object()), Cell(4, 0));
}

// Watches the ring's sprite every fixed step, and lets go of it in the frame the ring goes.
class RingWatcher : public engine::Behaviour {
public:
    engine::SpriteRenderer* sprite = nullptr;
    int fadingSteps = 0;
    float lastAlpha = 1;
    void fixedUpdate() override {
        if (!sprite) return;
        ++fadingSteps;
        lastAlpha = sprite->color.a;
        if (sprite->object().isDestroyed()) sprite = nullptr; // freed at the end of this frame
    }
};

TEST(RingExpand, FadesOnceLargerThanOneAndGoesOnThe101stFadingStep) {
    Board b;
    auto o = std::make_unique<engine::SceneObject>("Ring");
    o->transform().setLocalScale({1, 1, 1});
    auto& sprite = o->add<engine::SpriteRenderer>();
    o->add<board::RingExpand>();
    b.world.adopt(std::move(o));
    // Made after the ring, so it looks after the ring's own step.
    auto& watcher = b.world.createObject("Watcher").add<RingWatcher>();
    watcher.sprite = &sprite;
    b.runner.setDeltaTime(0.02f);
    b.runner.step();
    EXPECT_FLOAT_EQ(watcher.lastAlpha, 0.99f);
    ASSERT_TRUE(b.runner.stepUntil([&] { return watcher.sprite == nullptr; }, 500));
    // Scale starts above 1, so every fixed step fades; one step per frame at 0.02 s.
    EXPECT_EQ(watcher.fadingSteps, 101);
    EXPECT_LE(watcher.lastAlpha, 0.0f);
}

TEST(RingExpand, GrowsWithoutFadingUntilItsScalePassesOne) {
    Board b;
    auto o = std::make_unique<engine::SceneObject>("Ring");
    o->transform().setLocalScale({0.5f, 0.5f, 0.5f});
    auto& sprite = o->add<engine::SpriteRenderer>();
    o->add<board::RingExpand>();
    auto& ring = b.world.adopt(std::move(o));
    b.runner.setDeltaTime(0.02f);
    b.runner.step(9); // scale 0.95: no fading yet
    EXPECT_FLOAT_EQ(sprite.color.a, 1.0f);
    b.runner.step(3); // past 1: two or three fading steps
    EXPECT_LT(sprite.color.a, 0.985f);
    EXPECT_GT(sprite.color.a, 0.965f);
    EXPECT_FALSE(ring.isDestroyed());
}

} // namespace
} // namespace boardtest
