// TileNeighbours: tile sides against a touching tile are hidden; the board's rim is not.
#include "platform/gl/TileNeighbours.h"

#include "engine/math/Quat.h"

#include <gtest/gtest.h>

namespace platform::gl {
namespace {

using engine::Quat;
using engine::Vec3;
using N = TileNeighbours;

// Centres one cell apart make unit tiles touch, with faces meeting at x = 0.5. Each test builds
// both the tiles it adds and the tile it asks about here, so a default left alone matches on both
// sides.
Mat4 tileAt(float x, float z, Quat rotation = Quat::identity(), Vec3 scale = {1, 1, 1},
            float y = -1) {
    return Mat4::trs({x, y, z}, rotation, scale);
}

TEST(TileNeighboursTest, ARowHidesOnlyTheSidesBetweenTiles) {
    TileNeighbours tiles;
    for (int x = 0; x < 3; ++x) tiles.add(tileAt(static_cast<float>(x), 0));
    // The mask is compared whole, so a bit set for the open rim fails the test just as a missing
    // bit does.
    EXPECT_EQ(tiles.hiddenSides(tileAt(0, 0)), N::POSITIVE_X);
    EXPECT_EQ(tiles.hiddenSides(tileAt(1, 0)), N::POSITIVE_X | N::NEGATIVE_X);
    EXPECT_EQ(tiles.hiddenSides(tileAt(2, 0)), N::NEGATIVE_X);
}

TEST(TileNeighboursTest, ATileInTheMiddleOfTheBoardShowsNoSide) {
    TileNeighbours tiles;
    for (int z = 0; z < 3; ++z)
        for (int x = 0; x < 3; ++x) tiles.add(tileAt(static_cast<float>(x), static_cast<float>(z)));
    EXPECT_EQ(tiles.hiddenSides(tileAt(1, 1)),
              N::POSITIVE_X | N::NEGATIVE_X | N::POSITIVE_Z | N::NEGATIVE_Z);
}

// The answer is in the tile's own axes, not the world's. Exactly one side must be named: both Z
// bits together, or an X bit, would fail.
TEST(TileNeighboursTest, AQuarterTurnedTileNamesItsOwnSides) {
    TileNeighbours tiles;
    tiles.add(tileAt(1, 0));
    // Turned a quarter about Y, its local +Z or -Z faces world +X.
    int sides = tiles.hiddenSides(tileAt(0, 0, Quat::euler(0, 90, 0)));
    EXPECT_TRUE(sides == N::POSITIVE_Z || sides == N::NEGATIVE_Z) << sides;
}

// One neighbour near a tile at the origin that must hide none of its sides. `why` is printed when
// the case fails.
struct Unhidden {
    const char* why;
    Mat4 neighbour;
};

class TileNeighboursUnhiddenTest : public ::testing::TestWithParam<Unhidden> {};

TEST_P(TileNeighboursUnhiddenTest, SidesStayWhenTheNeighbourDoesNotCoverThem) {
    TileNeighbours tiles;
    tiles.add(GetParam().neighbour);
    EXPECT_EQ(tiles.hiddenSides(tileAt(0, 0)), 0) << GetParam().why;
}

// Each case breaks one condition for covering the face at x = 0.5. At x = 2 the neighbour starts
// at 1.5, a whole cell away; sunk to -1.4 it leaves the top 0.4 of the side bare; shrunk to half
// it starts at 0.75; moved half a cell along z it spans 0 to 1 against the side's -0.5 to 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, TileNeighboursUnhiddenTest,
    ::testing::Values(
        Unhidden{"a gap between them", tileAt(2, 0)},
        Unhidden{"a neighbour sunk lower (a crumbling tile falling)",
                 tileAt(1, 0, Quat::identity(), {1, 1, 1}, -1.4f)},
        Unhidden{"a neighbour turned off the grid", tileAt(1, 0, Quat::euler(0, 30, 0))},
        Unhidden{"a neighbour shrunk", tileAt(1, 0, Quat::identity(), {0.5f, 1, 0.5f})},
        Unhidden{"a neighbour tipped over", tileAt(1, 0, Quat::euler(90, 0, 0))},
        Unhidden{"half a cell along", tileAt(1, 0.5f)}));

// The reverse of the turned case above: here the neighbour sits on the grid and the tile being
// asked about does not.
TEST(TileNeighboursTest, ATileOffTheGridHidesNothingOfItsOwn) {
    TileNeighbours tiles;
    tiles.add(tileAt(1, 0));
    EXPECT_EQ(tiles.hiddenSides(tileAt(0, 0, Quat::euler(0, 30, 0))), 0);
}

} // namespace
} // namespace platform::gl
