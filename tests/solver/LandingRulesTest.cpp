// What each tile kind does to each die kind that lands on it, as the player sees it at rest.
#include "LevelFixture.h"

#include "solver/OrientationTable.h"

namespace pebblix {
namespace {

struct LandingCase {
    const char* name;
    std::string level; // origin, grid and dice; die 0 rolls
    Direction roll;
    int restX; // where die 0 comes to rest
    int restZ;
};

void PrintTo(const LandingCase& c, std::ostream* out) { *out << c.name; }

class Landing : public testing::TestWithParam<LandingCase> {};

TEST_P(Landing, DieComesToRestWhereTheTileSendsIt) {
    LevelFixture fixture(GetParam().level);
    ASSERT_TRUE(fixture.roll(0, GetParam().roll));
    EXPECT_EQ(fixture.die(0).x, GetParam().restX);
    EXPECT_EQ(fixture.die(0).z, GetParam().restZ);
}

// One row at z 0 from x 0, die 0 at the left end rolling right unless a case says otherwise.
std::string row(const std::string& cells, const std::string& dice) {
    return "origin: 0 0\ngrid:\n " + cells + "\nend\n" + dice;
}
// Three rows: z 1, z 0 (the die's row) and z -1.
std::string rows(const std::string& top, const std::string& middle, const std::string& bottom,
                 const std::string& dice) {
    return "origin: 0 1\ngrid:\n " + top + "\n " + middle + "\n " + bottom + "\nend\n" + dice;
}

std::string landingName(const testing::TestParamInfo<LandingCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Ice, Landing,
    testing::Values(
        LandingCase{"NormalSlidesAcrossIceToTheFirstPlainTile",
                    row("o ~ ~ o o", "die Normal at 0 0\n"), Direction::RIGHT, 3, 0},
        LandingCase{"FireSlidesAcrossIce", row("o ~ ~ o o", "die Fire at 0 0\n"), Direction::RIGHT,
                    3, 0},
        LandingCase{"StoneStopsOnIce", row("o ~ ~ o", "die Stone at 0 0\n"), Direction::RIGHT, 1,
                    0},
        LandingCase{"SlideStopsAtTheBoardEdge", row("o ~ ~", "die Normal at 0 0\n"),
                    Direction::RIGHT, 2, 0},
        LandingCase{"SlideStopsBeforeAnOccupiedCell",
                    row("o ~ ~ ~ o", "die Normal at 0 0\ndie Stone at 4 0\n"), Direction::RIGHT, 3,
                    0},
        LandingCase{"SlideStopsBeforeABlankTile", row("o ~ ~ x o", "die Normal at 0 0\n"),
                    Direction::RIGHT, 2, 0},
        LandingCase{"IceDieSlidesOnPlainTiles", row("o o o o", "die Ice at 0 0\n"),
                    Direction::RIGHT, 3, 0},
        // Rolling right from the modelled pose shows 5: the Ice die does not stop on its goal.
        LandingCase{"IceDieSlidesOverItsMatchingGoal", row("o 5 o 2", "die Ice at 0 0\n"),
                    Direction::RIGHT, 3, 0}),
    landingName);

INSTANTIATE_TEST_SUITE_P(
    WindAndArrowIce, Landing,
    testing::Values(
        LandingCase{"WindPushesANormalDie", rows(". o .", "o ^ o", ". o .", "die Normal at 0 0\n"),
                    Direction::RIGHT, 1, 1},
        LandingCase{"WindPushesAGearDie", rows(". o .", "o v o", ". o .", "die Gear at 0 0\n"),
                    Direction::RIGHT, 1, -1},
        LandingCase{"WindLeavesAStoneDie", rows(". o .", "o ^ o", ". o .", "die Stone at 0 0\n"),
                    Direction::RIGHT, 1, 0},
        LandingCase{"WindDoesNotPushADieShelteredFromBehind",
                    rows(". o .", "o ^ o", ". o .", "die Normal at 0 0\ndie Stone at 1 -1\n"),
                    Direction::RIGHT, 1, 0},
        LandingCase{"WindPushIntoAnOccupiedCellStaysPut",
                    rows(". o .", "o ^ o", ". o .", "die Normal at 0 0\ndie Stone at 1 1\n"),
                    Direction::RIGHT, 1, 0},
        LandingCase{"IceDieCrossesWindInItsOwnDirection",
                    rows(". o .", "o ^ o", ". o .", "die Ice at 0 0\n"), Direction::RIGHT, 2, 0},
        LandingCase{"ArrowIceLetsADieGoOnWhileItCan",
                    rows(". o .", "o ~^ o", ". o .", "die Normal at 0 0\n"), Direction::RIGHT, 2,
                    0},
        LandingCase{"ArrowIceTurnsADieThatCannotGoOn",
                    rows(". o", "o ~^", ". o", "die Normal at 0 0\n"), Direction::RIGHT, 1, 1},
        LandingCase{"ArrowIceLeavesAStoneDie", rows(". o", "o ~^", ". o", "die Stone at 0 0\n"),
                    Direction::RIGHT, 1, 0},
        // The push sets the die's direction, and the roll's `initialMove` is still set, so
        // the ice above carries it on.
        LandingCase{"WindPushOntoIceKeepsSliding",
                    "origin: 0 2\ngrid:\n . o\n . ~\n o ^\nend\ndie Normal at 0 0\n",
                    Direction::RIGHT, 1, 2}),
    landingName);

INSTANTIATE_TEST_SUITE_P(
    AirPulse, Landing,
    testing::Values(
        // Die 0 is the Air die; die 1 is the one in line. Reported: die 0's own rest.
        LandingCase{"AirDieItselfStopsAfterOneRoll",
                    row("o o o o o", "die Air at 0 0\ndie Normal at 3 0\n"), Direction::RIGHT, 1,
                    0}),
    landingName);

TEST(AirPulse, PushesTheFirstDieInLineOneCellButNeverAStoneDie) {
    struct Case {
        const char* kind;
        int restX;
    };
    for (const Case& c : {Case{"Normal", 4}, Case{"Ice", 4}, Case{"Gear", 4}, Case{"Stone", 3}}) {
        LevelFixture fixture(
            row("o o o o o o", "die Air at 0 0\ndie " + std::string(c.kind) + " at 3 0\n"));
        ASSERT_TRUE(fixture.roll(0, Direction::RIGHT));
        EXPECT_EQ(fixture.die(1).x, c.restX) << c.kind;
    }
}

TEST(AirPulse, OnlyTheNearestDieInLineIsPushed) {
    LevelFixture fixture(
        row("o o o o o o", "die Air at 0 0\ndie Normal at 2 0\ndie Normal at 3 0\n"));
    ASSERT_TRUE(fixture.roll(0, Direction::RIGHT));
    // The nearest die cannot move into its neighbour's cell, so nothing moves at all.
    EXPECT_EQ(fixture.die(1).x, 2);
    EXPECT_EQ(fixture.die(2).x, 3);
}

TEST(Gears, GearTilesTurnEveryKindButIceAndTheGearDieTurnsItself) {
    const OrientationTable& table = OrientationTable::instance();
    const std::uint8_t afterRoll = table.rolled(table.indexOf({6, 4}), Direction::RIGHT);
    struct Case {
        const char* kind;
        const char* tile;
        int turns; // quarter turns clockwise seen from above
    };
    for (const Case& c : {Case{"Normal", "cw", 1}, Case{"Stone", "cw", 1}, Case{"Fire", "ccw", -1},
                          Case{"Gear", "ccw", -1}, Case{"Gear", "o", 1}, Case{"Gear", "%", 1},
                          Case{"Normal", "o", 0}}) {
        LevelFixture fixture(
            row(std::string("o ") + c.tile, "die " + std::string(c.kind) + " at 0 0\n"));
        ASSERT_TRUE(fixture.roll(0, Direction::RIGHT));
        std::uint8_t expected = afterRoll;
        if (c.turns != 0) expected = table.spun(afterRoll, c.turns > 0);
        EXPECT_EQ(fixture.die(0).orientation, table.orientation(expected))
            << c.kind << " on " << c.tile;
        EXPECT_EQ(fixture.die(0).x, 1) << c.kind << " on " << c.tile;
    }
}

TEST(Crumbling, TilesFallBehindAFireDieAndUnderEveryDieLeavingACrumblingTile) {
    struct Case {
        const char* kind;
        const char* cells;
        bool firstCrumbles;  // the start tile, left by the first roll
        bool secondCrumbles; // the next tile, left by the second roll
    };
    for (const Case& c :
         {Case{"Fire", "o o o", true, true}, Case{"Normal", "o % o", false, true},
          Case{"Stone", "% o o", true, false}, Case{"Normal", "o o o", false, false}}) {
        LevelFixture fixture(row(c.cells, "die " + std::string(c.kind) + " at 0 0\n"));
        ASSERT_TRUE(fixture.roll(0, Direction::RIGHT));
        ASSERT_TRUE(fixture.roll(0, Direction::RIGHT));
        EXPECT_EQ(fixture.tileAt(0, 0).crumbled, c.firstCrumbles) << c.kind << " " << c.cells;
        EXPECT_EQ(fixture.tileAt(1, 0).crumbled, c.secondCrumbles) << c.kind << " " << c.cells;
        // No die can enter a crumbled cell again.
        EXPECT_EQ(fixture.roll(0, Direction::LEFT), !c.secondCrumbles) << c.kind << " " << c.cells;
    }
}

TEST(Crumbling, AGoalThatCrumblesUnderAMatchingFireDieStaysCompleted) {
    // Rolling right shows 5 on the goal; the Fire die then leaves and the goal falls away.
    LevelFixture fixture(row("o 5 o 1", "die Fire at 0 0\n"));
    ASSERT_TRUE(fixture.roll(0, Direction::RIGHT));
    EXPECT_TRUE(fixture.tileAt(1, 0).completed);
    ASSERT_TRUE(fixture.roll(0, Direction::RIGHT));
    EXPECT_TRUE(fixture.tileAt(1, 0).crumbled);
    EXPECT_TRUE(fixture.tileAt(1, 0).completed);
    EXPECT_FALSE(fixture.view().solved);
}

TEST(IntroEnd, DiceOnPushingTilesArePushedBeforeTheFirstMoveButTakeNoIceMove) {
    // At the end of the intro no die carries a player's move, so the ice it is pushed onto
    // does not carry it further.
    LevelFixture fixture("origin: 0 2\ngrid:\n o\n ~\n ^\nend\ndie Normal at 0 0\n");
    EXPECT_EQ(fixture.die(0).z, 1);
    LevelFixture onIce("origin: 0 0\ngrid:\n ~ o\nend\ndie Normal at 0 0\n");
    EXPECT_EQ(onIce.die(0).x, 0);
}

TEST(IntroEnd, EveryDieHasLandedBeforeAnyTileActs) {
    // The die to the right has not run its own check when the wind acts on die 0, but its
    // tile is already taken: die 0 stays, and a Gear die's spin at its blocked push is undone
    // by the level's snap as the intro hands the dice over.
    struct Case {
        const char* kind;
        DieOrientation orientation;
    };
    for (const Case& c : {Case{"Normal", {6, 4}}, Case{"Gear", {6, 4}}}) {
        LevelFixture fixture(
            row("> o o 1", "die " + std::string(c.kind) + " at 0 0\ndie Normal at 1 0\n"));
        EXPECT_EQ(fixture.die(0).x, 0) << c.kind;
        EXPECT_EQ(fixture.die(1).x, 1) << c.kind;
        EXPECT_EQ(fixture.die(0).orientation, c.orientation) << c.kind;
    }
}

TEST(AirPulse, AnIceDieWithNoDirectionOfItsOwnIsBlownOnByTheWindItLandsOn) {
    // The pushed Ice die keeps its own direction, none; with no direction it has nowhere to
    // slide, so the wind takes it up.
    LevelFixture fixture(
        "origin: 0 1\ngrid:\n 1 . . o\n o o o ^\nend\ndie Air at 0 0\ndie Ice at 2 0\n");
    ASSERT_TRUE(fixture.roll(0, Direction::RIGHT));
    EXPECT_EQ(fixture.die(1).x, 3);
    EXPECT_EQ(fixture.die(1).z, 1);
}

TEST(Rolls, BlockedRollsAreRefusedAndCountNoMove) {
    LevelFixture fixture(rows("o o o", "x o o", ". o .", "die Normal at 1 0\ndie Normal at 2 0\n"));
    EXPECT_FALSE(fixture.roll(0, Direction::LEFT));  // blank tile
    EXPECT_FALSE(fixture.roll(0, Direction::RIGHT)); // occupied
    EXPECT_FALSE(fixture.roll(1, Direction::RIGHT)); // no tile
    EXPECT_FALSE(fixture.roll(1, Direction::BACKWARD));
    EXPECT_TRUE(fixture.roll(0, Direction::FORWARD));
    EXPECT_EQ(fixture.die(0).topFace, 3);
    EXPECT_TRUE(fixture.roll(0, Direction::BACKWARD));
    EXPECT_TRUE(fixture.roll(0, Direction::BACKWARD));
    EXPECT_EQ(fixture.die(0).z, -1);
    EXPECT_EQ(fixture.die(0).topFace, 4);
}

} // namespace
} // namespace pebblix
