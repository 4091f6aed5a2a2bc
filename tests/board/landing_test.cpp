// What the tile below does to a die that lands on it, and what leaving does to the tile.
#include "Board.h"
#include "LandingTable.h"

#include "board/RotateTile.h"
#include "engine/physics/Rigidbody.h"

namespace boardtest {
namespace {

// The landing check with no match, for every tile kind and die kind. The die moves left as
// part of a player's move; its tile pushes forward where it pushes at all.
TEST(Landing, CheckBelowWithoutAMatch) {
    using E = Effect;
    // The four effects of a row fan out over six die kinds, since Normal, Fire and Air share the
    // first column. With eight rows that makes 48 boards, each built afresh so that sounds, log
    // lines and occupancy from one case cannot leak into the next.
    for (const LandingRow& row : LANDING_TABLE) {
        struct Column {
            Kind kind;
            Effect expected;
        } columns[] = {{Kind::Normal, row.normal}, {Kind::Fire, row.normal},
                       {Kind::Air, row.normal},    {Kind::Gear, row.gear},
                       {Kind::Stone, row.stone},   {Kind::Ice, row.ice}};
        for (const Column& column : columns) {
            Board b;
            b.tile(0, 0, row.tile);
            b.tile(-1, 0, Tile::NORMAL);
            b.tile(0, 1, Tile::NORMAL);
            b.tile(1, 0, Tile::NORMAL);
            RollCube& d = b.die(0, 0, column.kind);
            // The dice come into play without their landing check, so the one call to CheckBelow
            // below is the only source of sounds. With the check left on, a sound could be counted
            // twice and the tests for exactly one would fail.
            b.play(false);
            // Heading left while the tile pushes forward keeps the two causes apart: a slide along
            // the die's own heading changes x, and a push by the tile changes z.
            d.CurrentDirection = RollCube::DIRECTION_LEFT;
            d.initialMove = true;
            d.CheckBelow(true);

            // No frame is stepped after CheckBelow, so a slide has to make its first movement
            // within that call. The limit of 0.05 tells this movement from rounding.
            Vec3 p = d.transform().position();
            bool slidLeft = d.runningRoutineCount() == 1 && p.x < -0.05f;
            bool slidForward = d.runningRoutineCount() == 1 && p.z > 0.05f;
            auto* gear = d.object().parent()->get<level::LevelController>() ? &b.at(0, 0) : nullptr;
            bool gearTurning = false;
            // The turning part of a gear is a child object of its tile, and a plain tile may have
            // no child, so the count is tested before child(0) is read.
            if (gear && gear->object().childCount() > 0)
                if (auto* r = gear->object().child(0).get<board::RotateTile>())
                    gearTurning = r->active;
            bool boop = b.world.log().contains("boop");
            // The order of the tests matters. An ice move and an arrow push both go left here and
            // differ by the ice sound. A broken landing with a spin also satisfies the looser
            // tests for a broken landing and for a gear spin, so it comes before both. What
            // matches none stays Nothing.
            Effect seen = E::Nothing;
            if (slidLeft && b.soundCount("ice") == 1)
                seen = E::IceMove;
            else if (slidLeft)
                seen = E::ArrowPush;
            else if (slidForward)
                seen = E::WindPush;
            else if (gearTurning && d.isSpinning && b.soundCount("turnRight") == 1)
                seen = E::GearTurn;
            else if (boop && d.isSpinning && b.soundCount("gear") == 1)
                seen = E::BrokenLandAndSpin;
            else if (boop && b.soundCount("brokenLand") == 1)
                seen = E::BrokenLand;
            else if (d.isSpinning && b.soundCount("gear") == 1)
                seen = E::GearSpin;
            EXPECT_EQ(seen, column.expected)
                << row.kinds << " with die kind " << static_cast<int>(column.kind) << ": saw "
                << name(seen) << ", expected " << name(column.expected);
            // A die that slides away frees its tile: a Normal die on ICE leaves it unoccupied. A
            // Fire die's tile stays marked even after a slide, and so does a DESTROY tile that an
            // Ice die slides off.
            bool slid = seen == E::IceMove || seen == E::ArrowPush || seen == E::WindPush;
            // A crumbling tile keeps the occupancy it had.
            EXPECT_EQ(b.at(0, 0).isOccupied,
                      !slid || column.kind == Kind::Fire || row.tile == Tile::DESTROY)
                << row.kinds;
        }
    }
}

// The tile at (1, 2) is there to expose a second push: if both slides took effect, the die could
// go on past (1, 1). The single wind sound shows that the second start is silent too.
TEST(Landing, WindTilePushesOnceThoughTwoSlidesStart) {
    Board b;
    b.tile(0, 0, Tile::NORMAL);
    b.tile(1, 0, Tile::WINDUP);
    b.tile(1, 1, Tile::NORMAL);
    b.tile(1, 2, Tile::NORMAL);
    RollCube& d = b.die(0, 0);
    b.play();
    ASSERT_TRUE(b.roll(d, {1, 0, 0}));
    b.settle();
    EXPECT_EQ(cellOf(d.object()), Cell(1, 1));
    EXPECT_FALSE((b.at(1, 0).isOccupied));
    EXPECT_TRUE((b.at(1, 1).isOccupied));
    EXPECT_EQ(b.soundCount("wind"), 1);
    EXPECT_EQ(b.soundCount("ice"), 0);
    // A finished push leaves its direction on the die, unlike a blocked ice slide, which sets it
    // to zero.
    EXPECT_TRUE(d.CurrentDirection.exactlyEquals(RollCube::DIRECTION_FORWARD));
}

TEST(Landing, GearDiePushedByWindSpinsOnceWhereItRests) {
    Board b;
    b.tile(0, 0, Tile::NORMAL);
    b.tile(1, 0, Tile::WINDUP);
    b.tile(1, 1, Tile::NORMAL);
    RollCube& d = b.die(0, 0, Kind::Gear);
    b.play();
    ASSERT_TRUE(b.roll(d, {1, 0, 0}));
    b.settle();
    EXPECT_EQ(cellOf(d.object()), Cell(1, 1));
    // The wind tile moves the gear die on before any spin, so the one gear sound belongs to the
    // landing on (1, 1).
    EXPECT_EQ(b.soundCount("gear"), 1);
    EXPECT_FALSE(d.initialMove);
    // Rolled right (face 5 up), then one clockwise quarter turn about the vertical.
    engine::Quat expected =
        engine::Quat::angleAxis(90, {0, 1, 0}) * engine::Quat::angleAxis(90, {0, 0, -1});
    // In the product the right-hand turn applies first: the roll about the z axis, then the spin
    // about the vertical. Swapping the factors would give another orientation.
    EXPECT_LT(engine::angleBetween(expected, d.transform().rotation()), 0.01f);
}

TEST(Landing, FireDieOnWindCrumblesTheTileAndTheSecondSlideNeverStarts) {
    Board b;
    b.tile(0, 0, Tile::NORMAL);
    b.tile(1, 0, Tile::WINDUP);
    b.tile(1, 1, Tile::NORMAL);
    b.tile(1, 2, Tile::NORMAL);
    RollCube& d = b.die(0, 0, Kind::Fire);
    b.play();
    ASSERT_TRUE(b.roll(d, {1, 0, 0}));
    // Stopping as the roll ends catches the slide while it is still running; after settle() the
    // routine count would be zero.
    b.runner.stepUntil([&] { return !d.isRotating; }, 500);
    EXPECT_EQ(d.runningRoutineCount(), 1u);
    EXPECT_TRUE(b.at(1, 0).isDestroyed);
    b.settle();
    EXPECT_EQ(cellOf(d.object()), Cell(1, 1));
    EXPECT_TRUE(b.at(0, 0).isDestroyed);
    EXPECT_FALSE(b.at(1, 1).isDestroyed);
    // One fall is for the tile at (0, 0), left by the roll, and one for the wind tile, left by the
    // push. The die still rests on (1, 1), so that tile stands.
    EXPECT_EQ(b.soundCount("brokenFall"), 2);
    EXPECT_EQ(b.soundCount("fire"), 1);
}

TEST(Landing, ADieStandingOnWindIsPushedWhenAnyMoveEnds) {
    Board b;
    b.row(0, 1, 0, Tile::NORMAL);
    b.tile(3, 3, Tile::WINDRIGHT);
    b.tile(4, 3, Tile::NORMAL);
    RollCube& mover = b.die(0, 0);
    RollCube& standing = b.die(3, 3);
    // With the usual landing check the standing die would be pushed before the mover rolls, and
    // the test would not show that another die's move sets it off.
    b.play(false);
    ASSERT_TRUE(b.roll(mover, {1, 0, 0}));
    b.settle();
    EXPECT_EQ(cellOf(mover.object()), Cell(1, 0));
    EXPECT_EQ(cellOf(standing.object()), Cell(4, 3));
}

// WINDUP pushes towards positive z, so a die at (0, -1) stands on the side the wind comes from and
// shelters the one at (0, 0). No roll is made.
TEST(Landing, WindShelterAndStoneDice) {
    struct Case {
        const char* name;
        Kind kind;
        bool dieBehind;
        Cell rest;
    } cases[] = {{"normal", Kind::Normal, false, {0, 1}},
                 {"sheltered", Kind::Normal, true, {0, 0}},
                 {"stone", Kind::Stone, false, {0, 0}}};
    for (auto& c : cases) {
        Board b;
        b.tile(0, 0, Tile::WINDUP);
        b.tile(0, 1, Tile::NORMAL);
        b.tile(0, -1, Tile::NORMAL);
        RollCube& d = b.die(0, 0, c.kind);
        if (c.dieBehind) b.die(0, -1);
        b.play(); // the intro's landing check pushes already
        b.settle();
        EXPECT_EQ(cellOf(d.object()), c.rest) << c.name;
    }
}

TEST(Landing, ArrowIceTurnsOnlyWhenTheWayOnIsClosed) {
    struct Case {
        const char* name;
        bool forwardOpen;
        bool dieToTheRight;
        Kind kind;
        Cell rest;
    } cases[] = {{"goes on", true, false, Kind::Normal, {0, 2}},
                 {"turns left", false, false, Kind::Normal, {-1, 1}},
                 {"sheltered", false, true, Kind::Normal, {0, 1}},
                 {"stone stays", true, false, Kind::Stone, {0, 1}}};
    for (auto& c : cases) {
        Board b;
        b.tile(0, 0, Tile::NORMAL);
        b.tile(0, 1, Tile::ICE_LEFT);
        // A BLANK tile closes the way on. The die arrives heading forward: with (0, 2) open it
        // slides there, and with it closed the left arrow sends it to (-1, 1), unless a die at (1,
        // 1), on the side opposite the arrow, shelters it.
        b.tile(0, 2, c.forwardOpen ? Tile::NORMAL : Tile::BLANK);
        b.tile(-1, 1, Tile::NORMAL);
        b.tile(1, 1, Tile::NORMAL);
        RollCube& d = b.die(0, 0, c.kind);
        if (c.dieToTheRight) b.die(1, 1);
        b.play();
        ASSERT_TRUE(b.roll(d, {0, 0, 1}));
        b.settle();
        EXPECT_EQ(cellOf(d.object()), c.rest) << c.name;
    }
}

TEST(Landing, StoneDieStaysOnIceButTurnsWithAGear) {
    Board b;
    b.tile(0, 0, Tile::NORMAL);
    b.tile(1, 0, Tile::ICE);
    b.tile(2, 0, Tile::NORMAL);
    b.tile(0, 1, Tile::GEARCOUNTER);
    RollCube& stone = b.die(0, 0, Kind::Stone);
    b.play();
    ASSERT_TRUE(b.roll(stone, {1, 0, 0}));
    b.settle();
    EXPECT_EQ(cellOf(stone.object()), Cell(1, 0));
    EXPECT_EQ(b.soundCount("stoneClick", stone.sfxSource), 1);
    EXPECT_EQ(b.soundCount("stone"), 1);
    // Rolling back to the start undoes the first roll, so the orientation checked at the end holds
    // just the forward roll and the gear's turn.
    ASSERT_TRUE(b.roll(stone, {-1, 0, 0}));
    b.settle();
    ASSERT_TRUE(b.roll(stone, {0, 0, 1}));
    b.settle();
    EXPECT_EQ(cellOf(stone.object()), Cell(0, 1));
    EXPECT_EQ(b.soundCount("turnLeft"), 1);
    // Rolled forward (face 3 up), then a counter-clockwise quarter turn with the gear.
    engine::Quat expected =
        engine::Quat::angleAxis(-90, {0, 1, 0}) * engine::Quat::angleAxis(90, {1, 0, 0});
    EXPECT_LT(engine::angleBetween(expected, stone.transform().rotation()), 0.01f);
    auto& gear = b.at(0, 1).object().child(0);
    EXPECT_FALSE(gear.get<board::RotateTile>()->active);
    EXPECT_EQ(gear.get<engine::Renderer>()->sharedMaterial(),
              b.resources.material("Misc/Materials/counterclockwiseCB"));
    // Euler angles are read here in the range from 0 to 360, so a turn of -90 appears as 270.
    EXPECT_NEAR(gear.transform().eulerAngles().y, 270, 1e-3);
}

// The ice die rolls onto the gear at (1, 0), slides on to the crumbling tile at (2, 0) and stops,
// as the BLANK tile at (3, 0) cannot be entered. Neither tile reacts: no turn, no "boop".
TEST(Landing, IceDieNeverTurnsAGearAndStopsWhenBlocked) {
    Board b;
    b.tile(0, 0, Tile::NORMAL);
    b.tile(1, 0, Tile::GEARCLOCKWISE);
    b.tile(2, 0, Tile::DESTROY);
    b.tile(3, 0, Tile::BLANK);
    RollCube& d = b.die(0, 0, Kind::Ice);
    b.play();
    ASSERT_TRUE(b.roll(d, {1, 0, 0}));
    b.settle();
    EXPECT_EQ(cellOf(d.object()), Cell(2, 0));
    EXPECT_EQ(b.soundCount("turnRight"), 0);
    EXPECT_FALSE(b.world.log().contains("boop"));
    EXPECT_TRUE(d.CurrentDirection.exactlyEquals(Vec3::zero()));
    EXPECT_FALSE(b.at(1, 0).object().child(0).get<board::RotateTile>()->active);
}

// Rolling right brings face 5 up, which is why FIVE is the matching goal. The wind tile has no
// tile at (1, 1) to push towards, so the die spins in place. All three cases end in the same
// orientation, but just the plain landing plays the gear sound.
TEST(Landing, GearDieSpins) {
    struct Case {
        const char* name;
        std::int32_t target;
        bool blockedPush; // a wind tile that cannot push
        int gearSounds;
    } cases[] = {{"plain landing", Tile::NORMAL, false, 1},
                 {"blocked push", Tile::WINDUP, true, 0},
                 {"goal match", Tile::FIVE, false, 0}};
    for (auto& c : cases) {
        Board b;
        b.tile(0, 0, Tile::NORMAL);
        b.tile(1, 0, c.target);
        RollCube& d = b.die(0, 0, Kind::Gear);
        b.play();
        ASSERT_TRUE(b.roll(d, {1, 0, 0}));
        // The wait ends with the roll, so the frames that settle() counts next are those of the
        // spin alone.
        b.runner.stepUntil([&] { return !d.isRotating; }, 500);
        EXPECT_TRUE(d.isSpinning) << c.name;
        EXPECT_FALSE(d.isActive) << c.name;
        int frames = b.settle();
        EXPECT_NEAR(frames, 60, 2) << c.name << ": a spin lasts one second";
        EXPECT_EQ(cellOf(d.object()), Cell(1, 0)) << c.name;
        EXPECT_EQ(b.soundCount("gear"), c.gearSounds) << c.name;
        engine::Quat expected =
            engine::Quat::angleAxis(90, {0, 1, 0}) * engine::Quat::angleAxis(90, {0, 0, -1});
        EXPECT_LT(engine::angleBetween(expected, d.transform().rotation()), 0.01f) << c.name;
        // The height is compared exactly: settle() runs two more frames after the spin, and the
        // snap in them leaves no remainder.
        EXPECT_EQ(d.transform().position().y, 0) << c.name;
        EXPECT_EQ(d.CurrentFace, 5) << c.name;
        if (c.target == Tile::FIVE) {
            EXPECT_TRUE(b.at(1, 0).didComplete);
            EXPECT_TRUE(d.initialMove) << "a goal spin keeps the move's flag";
        }
    }
}

TEST(Landing, GoalTileCompletesAndShowsMarkersOncePerStay) {
    Board b;
    b.tile(0, 0, Tile::NORMAL);
    b.tile(1, 0, Tile::FIVE);
    b.tile(2, 0, Tile::NORMAL);
    RollCube& d = b.die(0, 0);
    b.play();
    b.runner.step(); // goal tiles know they are goals from their first frame
    // Counts the live marker objects by name prefix. Destroyed roots are skipped because they can
    // still be listed until the frame ends.
    auto markers = [&] {
        int n = 0;
        for (auto& r : b.world.roots())
            if (r->name().starts_with("Square") && !r->isDestroyed()) {
                ++n;
                EXPECT_FLOAT_EQ(r->transform().position().y, -0.49f);
            }
        return n;
    };
    ASSERT_TRUE(b.roll(d, {1, 0, 0}));
    b.runner.stepUntil([&] { return !d.isRotating; }, 500);
    EXPECT_TRUE(b.at(1, 0).didComplete);
    EXPECT_EQ(markers(), 3);
    d.CheckBelow(true); // further landing checks during the stay add none
    EXPECT_EQ(markers(), 3);
    b.settle();
    // Leaving the goal takes back its completion and clears the die's flag.
    ASSERT_TRUE(b.roll(d, {1, 0, 0}));
    b.settle();
    EXPECT_FALSE(b.at(1, 0).didComplete);
    EXPECT_FALSE(d.didSpawnParticles);
}

TEST(Landing, FireDieLeavesATrailOfCrumbledTiles) {
    Board b;
    b.row(0, 3, 0, Tile::NORMAL);
    RollCube& d = b.die(0, 0, Kind::Fire);
    RollCube& other = b.die(0, 1);
    b.tile(0, 1, Tile::NORMAL);
    b.play();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(b.roll(d, {1, 0, 0}));
        b.settle();
    }
    EXPECT_EQ(cellOf(d.object()), Cell(3, 0));
    for (int x = 0; x < 3; ++x) EXPECT_TRUE((b.at(x, 0).isDestroyed)) << x;
    EXPECT_FALSE((b.at(3, 0).isDestroyed));
    // TryMove is asked from both sides: the other die from (0, 1) and the fire die from (3, 0),
    // each next to a crumbled tile.
    EXPECT_FALSE(other.TryMove({0, 0, -1})) << "a crumbled tile cannot be entered";
    EXPECT_FALSE(d.TryMove({-1, 0, 0}));
    b.runner.step(60);
    EXPECT_LT((b.at(0, 0).transform().position().y), -2) << "crumbled tiles fall";
}

TEST(Landing, DestroyTileReportsTheLandingAndCrumblesWhenLeft) {
    Board b;
    b.tile(0, 0, Tile::NORMAL);
    b.tile(1, 0, Tile::DESTROY);
    b.tile(2, 0, Tile::NORMAL);
    RollCube& d = b.die(0, 0);
    b.play();
    ASSERT_TRUE(b.roll(d, {1, 0, 0}));
    b.settle();
    EXPECT_TRUE(b.world.log().contains("boop"));
    // Landing leaves the tile whole; it crumbles when the die moves off. The NORMAL tile at (0, 0)
    // stays whole after being left, since this is not a Fire die.
    EXPECT_FALSE(b.at(1, 0).isDestroyed);
    EXPECT_FALSE(b.at(0, 0).isDestroyed);
    ASSERT_TRUE(b.roll(d, {1, 0, 0}));
    b.settle();
    EXPECT_TRUE(b.at(1, 0).isDestroyed);
    EXPECT_EQ(b.soundCount("brokenFall"), 1);
    EXPECT_FALSE(d.TryMove({-1, 0, 0}));
}

TEST(Landing, ResetPutsCrumbledTilesAndGearsBack) {
    Board b;
    b.tile(0, 0, Tile::NORMAL);
    b.tile(1, 0, Tile::DESTROY);
    b.tile(2, 0, Tile::GEARCLOCKWISE);
    RollCube& d = b.die(0, 0);
    b.play();
    ASSERT_TRUE(b.roll(d, {1, 0, 0}));
    b.settle();
    ASSERT_TRUE(b.roll(d, {1, 0, 0}));
    b.runner.step(130); // mid gear turn
    Tile& crumbled = b.at(1, 0);
    Tile& gearTile = b.at(2, 0);
    auto* gear = gearTile.object().child(0).get<board::RotateTile>();
    ASSERT_TRUE(crumbled.isDestroyed);
    ASSERT_TRUE(gear->active);
    b.runner.step(30);
    // Both resets come while the tile is falling and the gear has been turning, so they must undo
    // work in progress: the gear goes straight back to zero rotation and the tile loses its
    // Rigidbody.
    crumbled.Reset();
    gearTile.Reset();
    EXPECT_FALSE(gear->active);
    EXPECT_TRUE(gear->transform().eulerAngles().exactlyEquals(Vec3::zero()));
    EXPECT_TRUE(crumbled.transform().localPosition().exactlyEquals({1, -1, 0}));
    EXPECT_TRUE(crumbled.transform().localScale().exactlyEquals(Vec3::one()));
    EXPECT_EQ(crumbled.object().get<engine::Rigidbody>(), nullptr);
    EXPECT_TRUE(crumbled.isDestroyed) << "the mark stays after a reset";
    // The die's own motion has to end before its reset, so that the board is at rest when the die
    // goes back to (0, 0).
    b.settle();
    d.Reset();
    EXPECT_EQ(cellOf(d.object()), Cell(0, 0));
    b.runner.step(5);
    // The move is allowed although isDestroyed is still set, so that mark alone does not decide
    // whether a tile can be entered.
    EXPECT_TRUE(d.TryMove({1, 0, 0})) << "a reset tile can be entered again";
    b.runner.step(60);
    EXPECT_FLOAT_EQ(crumbled.transform().position().y, -1) << "no body left to fall with";
}

} // namespace
} // namespace boardtest
