// Rolls, move tests, slides and the snap to the grid.
#include "Board.h"

#include "board/GridSnap.h"

#include <cmath>

namespace boardtest {
namespace {

// Each case changes only the cell at x 1, and the same roll to the right must then start or be
// refused. A refused roll must leave no trace: no routine running, the old tile still occupied and
// the die still on its cell after settling.
TEST(Motion, MoveTestBlocksWhatCannotBeEntered) {
    enum class Target { Open, Blank, Missing, Crumbled, Occupied, NotATileFirst };
    struct Case {
        const char* name;
        Target target;
        bool opens;
    } cases[] = {
        {"open", Target::Open, true},          {"blank", Target::Blank, false},
        {"missing", Target::Missing, false},   {"crumbled", Target::Crumbled, false},
        {"occupied", Target::Occupied, false}, {"not a tile first", Target::NotATileFirst, false}};
    for (auto& c : cases) {
        Board b;
        b.tile(0, 0, Tile::NORMAL);
        if (c.target != Target::Missing)
            b.tile(1, 0,
                   c.target == Target::Blank      ? Tile::BLANK
                   : c.target == Target::Crumbled ? Tile::DESTROY
                                                  : Tile::NORMAL);
        // A normal tile lies beyond the target in every case, so a refusal comes from the cell at
        // x 1 and not from the row ending there.
        b.tile(2, 0, Tile::NORMAL);
        RollCube& d = b.die(0, 0);
        if (c.target == Target::Occupied) b.die(1, 0);
        // The cell keeps its normal tile here. The small block placed at y -0.3 is all that sets
        // this case apart from the open one.
        if (c.target == Target::NotATileFirst)
            b.block({1, -0.3f, 0}).get<engine::Collider>()->size = {0.5f, 0.2f, 0.5f};
        b.play();
        // Being of type DESTROY is not what this case tests: the tile must already have been left
        // once, which is done here after play() and before the roll.
        if (c.target == Target::Crumbled) b.at(1, 0).LeaveTile(false, false);
        EXPECT_EQ(b.roll(d, {1, 0, 0}), c.opens) << c.name;
        EXPECT_EQ(d.initialMove, c.opens) << c.name;
        if (!c.opens) {
            EXPECT_EQ(d.runningRoutineCount(), 0u) << c.name;
            EXPECT_TRUE((b.at(0, 0).isOccupied)) << c.name << ": the die left its tile";
        }
        b.settle();
        EXPECT_EQ(cellOf(d.object()), c.opens ? Cell(1, 0) : Cell(0, 0)) << c.name;
    }
}

// A request made while the die is busy still runs its move test, which sets initialMove, and only
// then fails. The first roll must go on undisturbed and end on x 1, not x 2.
TEST(Motion, RollRequestDuringARollOrSpinFailsAfterItsMoveTest) {
    Board b;
    b.row(0, 2, 0, Tile::NORMAL);
    RollCube& d = b.die(0, 0);
    b.play();
    ASSERT_TRUE(b.roll(d, {1, 0, 0}));
    // The first roll left this flag true. Clearing it lets the check below show that the refused
    // request set it again.
    d.initialMove = false;
    EXPECT_FALSE(d.RollRight());
    EXPECT_TRUE(d.initialMove);
    b.settle();
    EXPECT_EQ(cellOf(d.object()), Cell(1, 0));
}

TEST(Motion, CheckForStoneSeesADieThreeCellsAwayButNotFour) {
    struct Case {
        int otherX;
        bool blocker;
        bool seen;
    } cases[] = {{1, false, true}, {3, false, true}, {4, false, false}, {3, true, false}};
    for (auto& c : cases) {
        Board b;
        b.row(0, 4, 0, Tile::NORMAL);
        RollCube& d = b.die(0, 0);
        b.die(c.otherX, 0);
        // The block is 0.2 wide around x 1.5, so it spans 1.4 to 1.6, between the two dice, and
        // hides the one at x 3 that the second case sees.
        if (c.blocker) b.block({1.5f, 0, 0}).get<engine::Collider>()->size = {0.2f, 0.2f, 0.2f};
        b.play();
        EXPECT_EQ(d.CheckForStone({1, 0, 0}), c.seen)
            << c.otherX << (c.blocker ? " behind a block" : "");
        // Nothing stands to the left in any case, so a hit here would mean the direction is
        // ignored.
        EXPECT_FALSE(d.CheckForStone({-1, 0, 0}));
    }
}

TEST(Motion, RollAtSpeed45LastsTwoSecondsPlusAFrame) {
    Board b;
    b.row(0, 1, 0, Tile::NORMAL);
    RollCube& d = b.die(0, 0);
    b.play();
    b.runner.setDeltaTime(1.0f / 60);
    b.runner.step(); // the roll starts inside a frame of 1/60 s
    ASSERT_TRUE(b.roll(d, {1, 0, 0}));
    int frames = 0;
    // The first step is taken inside the roll call, so 119 frames take the other steps and the
    // 120th ends the roll. The limit of 500 turns a roll that never ends into a failed count
    // instead of a hang.
    while (d.isRotating && frames < 500) {
        b.runner.step();
        ++frames;
    }
    EXPECT_EQ(frames, 120); // 120 steps of 0.75 degrees, the end one frame after the last
    EXPECT_FALSE(b.level->isMoving);
    Vec3 p = d.transform().position();
    EXPECT_TRUE(p.exactlyEquals({1, 0, 0})) << p.x << "," << p.y << "," << p.z;
}

TEST(Motion, LongFrameOvershootIsRemovedByTheLandingSnap) {
    Board b;
    b.row(0, 1, 0, Tile::NORMAL);
    RollCube& d = b.die(0, 0);
    b.play();
    ASSERT_TRUE(b.roll(d, {1, 0, 0}));
    b.runner.step(100);
    b.runner.setDeltaTime(0.3f); // 13.5 degrees in one step: the last step overshoots 90
    b.runner.step();
    b.runner.setDeltaTime(1.0f / 60);
    b.settle();
    Vec3 p = d.transform().position();
    EXPECT_TRUE(p.exactlyEquals({1, 0, 0})) << p.x << "," << p.y << "," << p.z;
    Vec3 e = d.transform().eulerAngles();
    // The remainder must be exactly zero, so even an angle of 89.99 fails. Any multiple of 90
    // passes, whichever set of Euler angles describes the rotation.
    for (float angle : {e.x, e.y, e.z}) EXPECT_EQ(std::fmod(angle, 90.0f), 0.0f) << angle;
    EXPECT_EQ(d.CurrentFace, 5);
}

TEST(Motion, SlideTakesTenStepsAcrossTheWholeBoard) {
    // Starts near zero and far out on both sides are used because floats grow coarser away from
    // zero, where steps that were summed would drift differently.
    for (int startX : {3, 31, -32}) {
        Board b;
        b.row(startX, startX + 1, 0, Tile::NORMAL);
        RollCube& d = b.die(startX, 0);
        b.play();
        d.SlideCube({1, 0, 0});
        int frames = 0;
        while (d.runningRoutineCount() > 0 && frames < 100) {
            b.runner.step();
            ++frames;
        }
        EXPECT_EQ(frames, 10)
            << startX; // ten steps: the first in the call, the end a frame after the tenth
        EXPECT_TRUE(d.transform().position().exactlyEquals({static_cast<float>(startX + 1), 0, 0}));
        EXPECT_TRUE((b.at(startX + 1, 0).isOccupied));
        EXPECT_FALSE(b.level->isMoving);
    }
}

// Each step of a slide, in every direction and out to the board's edges: a counted step of
// the one named pace, the last of them exactly on the cell (a float sum never is).
TEST(Motion, SlideStepsAreCountedAndTheLastLandsExactlyOnTheCell) {
    struct Case {
        int x, z;
        Vec3 direction;
    } cases[] = {{3, 0, RollCube::DIRECTION_RIGHT},    {31, 0, RollCube::DIRECTION_RIGHT},
                 {-31, 0, RollCube::DIRECTION_LEFT},   {0, 3, RollCube::DIRECTION_FORWARD},
                 {0, 31, RollCube::DIRECTION_FORWARD}, {0, -31, RollCube::DIRECTION_BACKWARD},
                 {-7, 0, RollCube::DIRECTION_RIGHT},   {0, 12, RollCube::DIRECTION_BACKWARD}};
    constexpr int STEPS = RollCube::SLIDE_STEPS_PER_CELL;
    for (const Case& c : cases) {
        // The target is the start plus one unit of direction, so the casts turn whole components
        // into cell numbers without losing anything.
        const int tx = c.x + static_cast<int>(c.direction.x);
        const int tz = c.z + static_cast<int>(c.direction.z);
        const std::string what = std::to_string(c.x) + "," + std::to_string(c.z) + " to " +
                                 std::to_string(tx) + "," + std::to_string(tz);
        Board b;
        b.tile(c.x, c.z, Tile::NORMAL);
        b.tile(tx, tz, Tile::NORMAL);
        RollCube& d = b.die(c.x, c.z);
        b.play();
        const Vec3 start = d.transform().position();
        d.SlideCube(c.direction);
        for (int step = 1; step <= STEPS; ++step) {
            // At step 1 no frame has run since SlideCube, so this also proves that the call itself
            // takes the first step. Later passes look at the die after one more frame each.
            ASSERT_EQ(d.runningRoutineCount(), 1u) << what << ", step " << step;
            Vec3 p = d.transform().position();
            // The place is worked out afresh from the start for each step. With ten steps from x 3
            // to the right, step 4 is expected at 3.4. Steps on the way may differ by rounding,
            // but the last may not.
            Vec3 expected = start + c.direction * (static_cast<float>(step) / STEPS);
            EXPECT_NEAR(p.x, expected.x, 1e-5f) << what << ", step " << step;
            EXPECT_NEAR(p.z, expected.z, 1e-5f) << what << ", step " << step;
            if (step == STEPS) {
                EXPECT_TRUE(p.exactlyEquals({float(tx), 0, float(tz)}))
                    << what << ": the last step is the cell, not a sum of steps";
            }
            b.runner.step();
        }
        EXPECT_EQ(d.runningRoutineCount(), 0u) << what << ": over a step after the last";
        EXPECT_TRUE(b.at(tx, tz).isOccupied) << what;
    }
}

TEST(Motion, BlockedSlideKeepsPlaceAndClearsDirection) {
    Board b;
    b.row(0, 1, 0, Tile::NORMAL);
    RollCube& d = b.die(0, 0);
    b.play();
    // Set by hand so that the clearing can be seen. There is no tile at x -1, so the slide must be
    // refused, reset the direction and start no routine.
    d.CurrentDirection = RollCube::DIRECTION_LEFT;
    d.SlideCube(RollCube::DIRECTION_LEFT);
    EXPECT_TRUE(d.CurrentDirection.exactlyEquals(Vec3::zero()));
    EXPECT_EQ(d.runningRoutineCount(), 0u);
    EXPECT_FALSE(d.isSpinning);
}

// Angles are divided by 90 and rounded, with ties going to the even quarter: 135 is 1.5 quarters
// and gives 2, or 180, while 225 is 2.5 and also gives 2. 315 is 3.5 and gives 360, which is not
// wrapped to 0.
TEST(Motion, EulerSnapRoundsHalvesToEven) {
    struct Case {
        float in, out;
    } cases[] = {{135, 180}, {225, 180}, {44.9f, 0}, {45, 0}, {315, 360}, {89, 90}};
    for (auto& c : cases) EXPECT_EQ(board::snapEulerAngles({0, c.in, 0}).y, c.out) << c.in;
}

// The 24 ways a die can rest, as rotations.
std::vector<engine::Quat> restingOrientations() {
    std::vector<engine::Quat> found;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            for (int z = 0; z < 4; ++z) {
                engine::Quat q = engine::Quat::euler(90.0f * x, 90.0f * y, 90.0f * z);
                bool known = false;
                // The 64 angle triples repeat many rotations. Two different resting rotations are
                // at least 90 degrees apart, so a limit of 1 absorbs rounding without merging any.
                for (auto& k : found) known = known || engine::angleBetween(k, q) < 1;
                if (!known) found.push_back(q);
            }
    return found;
}

TEST(Motion, EveryRollFromEveryOrientationLandsOnTheGrid) {
    auto orientations = restingOrientations();
    // Six faces can be up, each with four turns about the vertical, which makes 24. A wrong count
    // would leave the loops below testing too little.
    ASSERT_EQ(orientations.size(), 24u);
    const Vec3 directions[] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}};
    // Paired by index with the directions, so both lists must keep the same order. Each axis is up
    // crossed with the direction: a roll towards +x turns about -z.
    const Vec3 axes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, -1}, {0, 0, 1}};
    // At 45 degrees a second these frames turn the die by 0.75, 2.25, 6.75 and 13.5 degrees, so
    // the landing is reached with different errors to remove.
    for (float lastFrame : {1.0f / 60, 0.05f, 0.15f, 0.3f}) {
        for (size_t o = 0; o < orientations.size(); ++o) {
            for (int k = 0; k < 4; ++k) {
                Board b;
                for (int z = -1; z <= 1; ++z) b.row(-1, 1, z, Tile::NORMAL);
                RollCube& d = b.die(0, 0);
                // Turned before play(), so the board starts with the die already in this
                // orientation.
                d.object().transform().setLocalRotation(orientations[o]);
                b.play();
                ASSERT_TRUE(b.roll(d, directions[k]));
                b.runner.step(110);
                b.runner.setDeltaTime(lastFrame);
                b.runner.step();
                b.runner.setDeltaTime(1.0f / 60);
                b.settle();
                // The roll turns about a world axis, so it multiplies from the left, after the
                // resting orientation. Swapping the factors would turn about the die's own axis.
                engine::Quat expected = engine::Quat::angleAxis(90, axes[k]) * orientations[o];
                engine::Quat got = d.transform().rotation();
                EXPECT_LT(engine::angleBetween(expected, got), 0.01f)
                    << "orientation " << o << " roll " << k << " last frame " << lastFrame;
                Vec3 e = d.transform().eulerAngles();
                for (float angle : {e.x, e.y, e.z})
                    EXPECT_EQ(std::fmod(angle, 90.0f), 0.0f)
                        << "orientation " << o << " roll " << k;
                Vec3 p = d.transform().position();
                EXPECT_TRUE(p.exactlyEquals(directions[k]));
            }
        }
    }
}

TEST(Motion, GearSpinFromEveryOrientationEndsOnTheGrid) {
    auto orientations = restingOrientations();
    for (size_t o = 0; o < orientations.size(); ++o) {
        Board b;
        b.row(0, 1, 0, Tile::NORMAL);
        RollCube& d = b.die(0, 0, Kind::Gear);
        d.object().transform().setLocalRotation(orientations[o]);
        b.play();
        ASSERT_TRUE(b.roll(d, {1, 0, 0}));
        b.settle();
        // One gear sound shows that the spin took place, and only once, before the rotation is
        // compared.
        ASSERT_EQ(b.soundCount("gear"), 1) << o;
        // Read from right to left: the starting orientation, the roll towards +x, then the quarter
        // spin about the vertical. Rotations do not commute, so this order matters.
        engine::Quat expected = engine::Quat::angleAxis(90, {0, 1, 0}) *
                                engine::Quat::angleAxis(90, {0, 0, -1}) * orientations[o];
        EXPECT_LT(engine::angleBetween(expected, d.transform().rotation()), 0.01f) << o;
        EXPECT_EQ(d.transform().position().y, 0) << o;
    }
}

} // namespace
} // namespace boardtest
