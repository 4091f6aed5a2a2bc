// Tile kinds, looks and goal records.
#include "Board.h"

#include "board/RotateTile.h"

namespace boardtest {
namespace {

// Builds a small board in each test, places tiles and dice on it, starts play and steps whole
// frames before reading results back, because much of what a tile shows or records is worked out
// in its frame step. Tiles go down before play begins, and a gear is reached as the first child of
// its tile's object. The tests cover goal records, the choice of material, freeing a cell, and a
// gear's timed turn under a die.
TEST(Tiles, CheckTileRecordsOnlyOnGoalTilesFromTheirFirstFrame) {
    Board b;
    Tile& goal = b.tile(0, 0, Tile::THREE);
    Tile& plain = b.tile(1, 0, Tile::NORMAL);
    b.play(false);
    goal.isGoal = false; // as in a tile's first frame, before its step marked it
    EXPECT_TRUE(goal.CheckTile(3));
    EXPECT_FALSE(goal.didComplete) << "not yet known as a goal";
    b.runner.step();
    EXPECT_TRUE(goal.CheckTile(3));
    EXPECT_TRUE(goal.isCorrectDiceOn());
    EXPECT_FALSE(goal.CheckTile(Tile::ICE));
    EXPECT_FALSE(goal.didComplete) << "every test of a goal tile rewrites its record";
    // Preset to true so that a write would show: NORMAL does not match 3, and recording that
    // failed check would turn the flag false.
    plain.didComplete = true;
    EXPECT_FALSE(plain.CheckTile(3));
    EXPECT_TRUE(plain.didComplete) << "a plain tile never records";
    EXPECT_TRUE(plain.Rotate());
}

TEST(Tiles, MaterialsFollowKindAndTheme) {
    // GEARCOUNTER and WINDLEFT share Tile-7, so a kind's number alone does not give its path. The
    // bare 23 goes straight into the path as it is.
    struct Case {
        std::int32_t kind;
        const char* path;
    } cases[] = {{Tile::BLANK, "Default/Materials/Tile-0"},
                 {Tile::FOUR, "Default/Materials/Tile-4"},
                 {Tile::GEARCLOCKWISE, "Default/Materials/Tile-9"},
                 {Tile::GEARCOUNTER, "Default/Materials/Tile-7"},
                 {Tile::WINDLEFT, "Default/Materials/Tile-7"},
                 {Tile::DESTROY, "Default/Materials/Tile-15"},
                 {Tile::ICE_RIGHT, "Default/Materials/Tile-8"},
                 {23, "Default/Materials/Tile-23"}};
    for (auto& c : cases) EXPECT_EQ(Tile::materialPath("Default", c.kind), c.path) << c.kind;

    Board b;
    b.root->get<level::LevelController>()->theme = "Space1";
    Tile& gearTile = b.tile(0, 0, Tile::GEARCLOCKWISE);
    b.play(false);
    b.runner.step();
    auto* gear = gearTile.object().child(0).get<board::RotateTile>();
    auto* gearLook = gearTile.object().child(0).get<engine::Renderer>();
    EXPECT_FLOAT_EQ(gearTile.object().child(0).transform().position().y, -0.54f);
    EXPECT_TRUE(gear->isClockWise);
    EXPECT_EQ(gear->alternative, 1);
    EXPECT_EQ(gearLook->sharedMaterial(), b.resources.material("Misc/Materials/clockwise2"));

    b.prefs.setInt("colourblind", 1);
    // Setting the same kind again makes the tile choose its look afresh. The preference takes the
    // gear from alternative 1 to 3, while the tile beneath has its Default material.
    gearTile.SetTile(gearTile.TileType);
    b.runner.step();
    EXPECT_EQ(gearTile.object().childCount(), 1u) << "the gear is made once";
    EXPECT_EQ(gear->alternative, 3);
    EXPECT_EQ(gearLook->sharedMaterial(), b.resources.material("Misc/Materials/clockwiseCB"));
    EXPECT_EQ(gearTile.object().get<engine::Renderer>()->sharedMaterial(),
              b.resources.material("Default/Materials/Tile-9"));
}

TEST(Tiles, OccupancyIsFreedWhenNothingStandsAbove) {
    Board b;
    b.row(0, 1, 0, Tile::NORMAL);
    RollCube& d = b.die(0, 0);
    b.play();
    ASSERT_TRUE(b.at(0, 0).isOccupied);
    d.object().transform().setPosition({5, 0, 5}); // gone without telling the tile
    b.runner.step();
    EXPECT_FALSE(b.at(0, 0).isOccupied);
}

TEST(Tiles, GearTileTurnTakesOneSecondAndSnaps) {
    Board b;
    b.tile(0, 0, Tile::NORMAL);
    Tile& gearTile = b.tile(1, 0, Tile::GEARCOUNTER);
    RollCube& d = b.die(0, 0);
    b.play();
    ASSERT_TRUE(b.roll(d, {1, 0, 0}));
    b.runner.stepUntil([&] { return !d.isRotating; }, 500);
    auto& gearObject = gearTile.object().child(0);
    auto* gear = gearObject.get<board::RotateTile>();
    // The wait above ends with the roll, and by then the gear must already be turning.
    ASSERT_TRUE(gear->active);
    EXPECT_EQ(b.soundCount("turnLeft"), 1);
    b.runner.step(30);
    EXPECT_GT(gearObject.transform().position().y, -0.54f) << "the gear rises while it turns";
    b.runner.stepUntil([&] { return !gear->active; }, 200);
    // A quarter turn counterclockwise from 0 is -90, which reads back as 270.
    EXPECT_NEAR(gearObject.transform().eulerAngles().y, 270, 1e-3);
    EXPECT_FLOAT_EQ(gearObject.transform().position().y, -0.54f);
    b.settle();
    EXPECT_EQ(cellOf(d.object()), Cell(1, 0));
}

} // namespace
} // namespace boardtest
