// Long slides: the work and the sound of a run stay bounded while the die rests where it should.
#include "Board.h"

namespace boardtest {
namespace {

// Every cell of an ice run starts the same slide twice in one frame (the level-wide check and
// the die's own landing check); the second joins the first instead of doubling the work.
TEST(IceRun, LongRunKeepsOneSlideAndOneSoundPerCell) {
    struct Case {
        const char* name;
        Kind kind;
        std::int32_t floor;
    } cases[] = {{"ice die on plain tiles", Kind::Ice, Tile::NORMAL},
                 {"normal die on ice", Kind::Normal, Tile::ICE},
                 {"normal die on wind", Kind::Normal, Tile::WINDRIGHT}};
    for (auto& c : cases) {
        Board b;
        b.tile(-1, 0, Tile::NORMAL);
        b.row(0, 20, 0, c.floor);
        b.tile(21, 0, Tile::NORMAL);
        RollCube& d = b.die(-1, 0, c.kind);
        b.play();
        ASSERT_TRUE(b.roll(d, {1, 0, 0}));
        size_t most = 0;
        for (int frame = 0; frame < 600 && !b.atRest(); ++frame) {
            b.runner.step();
            most = std::max(most, d.runningRoutineCount());
        }
        b.settle();
        EXPECT_EQ(cellOf(d.object()), Cell(21, 0)) << c.name;
        EXPECT_LE(most, 1u) << c.name;
        int slideSounds = b.soundCount("ice") + b.soundCount("wind");
        EXPECT_LE(slideSounds, 22) << c.name;
        EXPECT_GE(slideSounds, 21) << c.name;
        EXPECT_TRUE(b.at(21, 0).isOccupied) << c.name;
        for (int x = -1; x <= 20; ++x) EXPECT_FALSE(b.at(x, 0).isOccupied) << c.name << " " << x;
    }
}

TEST(IceRun, IceDieStopsBeforeADieInItsWay) {
    Board b;
    b.row(0, 6, 0, Tile::NORMAL);
    RollCube& ice = b.die(0, 0, Kind::Ice);
    RollCube& wall = b.die(5, 0);
    b.play();
    ASSERT_TRUE(b.roll(ice, {1, 0, 0}));
    b.settle();
    EXPECT_EQ(cellOf(ice.object()), Cell(4, 0));
    EXPECT_EQ(cellOf(wall.object()), Cell(5, 0));
    EXPECT_TRUE(ice.CurrentDirection.exactlyEquals(Vec3::zero()));
    EXPECT_FALSE(b.level->isMoving);
}

} // namespace
} // namespace boardtest
