// Level file format: grid geometry, every tile kind, orientations, fields and round trips.
#include "leveldata/DieFaces.h"
#include "leveldata/LevelParser.h"
#include "leveldata/LevelWriter.h"

#include <gtest/gtest.h>

#include <set>

namespace pebblix {
namespace {

// A non-void function can't use ASSERT_TRUE, so a refused text only records a failure and the
// caller goes on with an empty LevelData. Tests that index into the result therefore assert the
// size first.
LevelData parseOrFail(const std::string& text) {
    const LevelParseResult result = parseLevel(text, "test.level");
    EXPECT_TRUE(result.ok()) << result.error;
    return result.level.value_or(LevelData{});
}

// The grid holds 21 cells, but the closing '.' gives no tile, hence 20. Being last, it leaves no
// gap, so a tile's index alone gives both its kind and its cell. The die stands at x -2, on the
// '1', because the reader refuses a die on the blank 'x' cell beside it.
TEST(LevelFormat, GridRowsRunFromLargestZDownAndCoverEveryTileKind) {
    const LevelData level = parseOrFail("pebblix-level 1\n"
                                        "origin: -3 2\n"
                                        "grid:\n"
                                        "  x 1 2 3 4 5 6\n"
                                        "  o ~ cw ccw ^ v <\n"
                                        "  > % ~^ ~v ~< ~> .\n"
                                        "end\n"
                                        "die Normal at -2 2\n");
    ASSERT_EQ(level.tiles.size(), 20U);
    // Tile kind values follow the reading order of the grid, row by row.
    for (std::size_t i = 0; i < level.tiles.size(); ++i) {
        // For i = 9, the 'cw' token, 9 % 7 = 2 gives x = -3 + 2 = -1, and 9 / 7 = 1 gives z = 2 -
        // 1 = 1. Inserting a token in the grid shifts the expected kind of each one after it, and
        // a row of another width breaks the 7 in both formulas.
        const TilePlacement& tile = level.tiles[i];
        EXPECT_EQ(static_cast<std::size_t>(tile.type), i);
        EXPECT_EQ(tile.x, -3 + static_cast<int>(i % 7));
        EXPECT_EQ(tile.z, 2 - static_cast<int>(i / 7));
    }
}

// The grid has 6 x 4 = 24 plain tiles, one for each orientation, since two dice can't share a cell
// and a die must stand on a tile.
TEST(LevelFormat, EveryOrientationIsDistinctAndSurvivesARoundTrip) {
    LevelData level = parseOrFail("pebblix-level 1\norigin: 0 0\ngrid:\n o o o o o o\n"
                                  " o o o o o o\n o o o o o o\n o o o o o o\nend\n"
                                  "die Normal at 0 0\n");
    // The die in the text is there only because the reader demands at least one. It has to go
    // before the loop puts its own first die on the same cell, 0 0.
    level.dice.clear();
    std::set<IntMatrix3> rotations;
    int index = 0;
    for (const DieOrientation orientation : DieFaces::all()) {
        const IntMatrix3 rotation = DieFaces::rotation(orientation);
        rotations.insert(rotation);
        // Checks that the two conversions are inverses: the matrix built from a top and forward
        // face must lead back to that same pair.
        EXPECT_EQ(DieFaces::orientationOf(rotation), orientation);
        // Fills the grid from left to right and then down towards smaller z: index 13 lands on x =
        // 13 % 6 = 1, z = -(13 / 6) = -2.
        level.dice.push_back({DiceType::Normal, index % 6, -(index / 6), orientation, 45.0F});
        ++index;
    }
    // Six top faces, each with four neighbours that can face forward, make 24. The set drops equal
    // matrices, so two orientations sharing a rotation would leave it smaller.
    EXPECT_EQ(rotations.size(), 24U);
    // Top 6 with forward 4 is the unrotated die, and also the orientation a die line without 'up'
    // and 'forward' receives.
    EXPECT_EQ(DieFaces::rotation({6, 4}), (IntMatrix3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}));

    // Comparing the whole level covers the tiles and the order of the dice as well as each die's
    // faces.
    const LevelParseResult again = parseLevel(writeLevel(level), "written.level");
    ASSERT_TRUE(again.ok()) << again.error;
    EXPECT_EQ(*again.level, level);
}

// Nearly every field gets a value other than its default, so one dropped by the writer or ignored
// by the reader shows up as a difference in the final comparison.
TEST(LevelFormat, AllFieldsAndSectionsRoundTrip) {
    LevelData level;
    level.levelName = "Two Dice, One Gap";
    level.theme = "Space1";
    level.idealMoveNumber = 7;
    // Unlocks are held as zero-based indices but written as names counted from 1: index 1 becomes
    // Level002 and 12 becomes Level013.
    level.levelsToUnlock = {1, 12};
    level.willOpenLevelSelect = true;
    level.environment = "Reef";
    level.tutorial = TutorialData{{1, 2}, {"Tutorial/arrows", "Tutorial/tab"}};
    level.touchHint = true;
    // Given out of grid order on purpose: the writer rebuilds the grid from the cells.
    level.tiles = {{2, -1, TYPE::GEARCOUNTER}, {0, 0, TYPE::ONE}, {2, 0, TYPE::ICE}};
    // Dice, unlike tiles, must come back in the order given here, even though the first stands to
    // the right of the second. The speed 60.5 has an exact binary value, so comparing floats for
    // equality is sound as long as the writer keeps the fraction.
    level.dice = {{DiceType::Air, 2, 0, {3, 6}, 60.5F}, {DiceType::Stone, 0, 0, {6, 4}, 45.0F}};

    const std::string text = writeLevel(level);
    const LevelParseResult parsed = parseLevel(text, "written.level");
    ASSERT_TRUE(parsed.ok()) << parsed.error << "\n" << text;
    LevelData expected = level;
    // Tiles come back in reading order, largest z first and then rising x: the row z 0 with x 0
    // and 2, then z -1. The cells between them hold no tile and must not turn into one.
    expected.tiles = {{0, 0, TYPE::ONE}, {2, 0, TYPE::ICE}, {2, -1, TYPE::GEARCOUNTER}};
    EXPECT_EQ(*parsed.level, expected);
    // The round trip alone would still pass if writer and reader shared the same off-by-one in
    // level names, so the written names are checked too.
    EXPECT_NE(text.find("levelsToUnlock: Level002 Level013"), std::string::npos) << text;
}

// The text gives just the origin, grid and die, plus a comment and a blank line that the reader
// has to skip.
TEST(LevelFormat, OptionalFieldsTakeTheGameDefaults) {
    const LevelData level = parseOrFail(
        "pebblix-level 1\n# a comment\n\norigin: 5 5\ngrid:\n o\nend\ndie Gear at 5 5\n");
    EXPECT_EQ(level.levelName, "");
    EXPECT_EQ(level.theme, "Default");
    EXPECT_EQ(level.idealMoveNumber, 0);
    EXPECT_TRUE(level.levelsToUnlock.empty());
    // An environment or tutorial that isn't given stays an empty optional, distinct from one that
    // is present but blank.
    EXPECT_FALSE(level.willOpenLevelSelect);
    EXPECT_FALSE(level.environment.has_value());
    EXPECT_FALSE(level.tutorial.has_value());
    EXPECT_FALSE(level.touchHint);
    ASSERT_EQ(level.dice.size(), 1U);
    EXPECT_EQ(level.dice[0].orientation, (DieOrientation{6, 4}));
    EXPECT_EQ(level.dice[0].speed, 45.0F);
}

// One malformed text and where the reader must stop in it. The error starts with file:line:column,
// both counted from 1.
struct BadFile {
    const char* name;
    std::string text;
    std::string error; // expected prefix
};

// GoogleTest finds this through the parameter's namespace, so it has to stay beside BadFile.
// Failures then show the short name instead of a raw dump of the object.
void PrintTo(const BadFile& file, std::ostream* out) { *out << file.name; }

// Carries no state; it ties the one test body below to the several tables of bad files, which can
// grow without new test code.
class LevelFormatErrors : public testing::TestWithParam<BadFile> {};

TEST_P(LevelFormatErrors, NameTheLineAndColumn) {
    const LevelParseResult result = parseLevel(GetParam().text, "bad.level");
    ASSERT_FALSE(result.ok());
    // Only the start is compared, so an expected text may stop before the end of the message. If
    // the actual message is shorter, substr returns all of it and the comparison fails as it
    // should.
    EXPECT_EQ(result.error.substr(0, GetParam().error.size()), GetParam().error) << result.error;
}

// GoogleTest puts this in the test's name, so a BadFile name must be unique within its table and
// use only letters, digits or underscores.
std::string badFileName(const testing::TestParamInfo<BadFile>& param) { return param.param.name; }

const std::string GOOD_HEAD = "pebblix-level 1\norigin: 0 0\ngrid:\n o o\nend\n";

// The column is that of the offending word: in 'die Normal at 0 0 up 6 forward 1' the final 1 is
// at column 32. Where something is missing, it is the place just after the text:
// 'idealMoveNumber:' has 16 characters, giving column 17, and an unclosed grid of four lines is
// reported at 5:1. Faults that involve an earlier line, such as a repeated field or a second die
// on a cell, are placed at the later one.
INSTANTIATE_TEST_SUITE_P(
    Malformed, LevelFormatErrors,
    testing::Values(
        BadFile{"MissingHeader", "origin: 0 0\n", "bad.level:1:1: expected 'pebblix-level 1'"},
        BadFile{"WrongVersion", "pebblix-level 2\n", "bad.level:1:15: expected the format version"},
        BadFile{"UnknownTile", "pebblix-level 1\norigin: 0 0\ngrid:\n o ? o\nend\n",
                "bad.level:4:4: expected a tile token"},
        BadFile{"RaggedRow", "pebblix-level 1\norigin: 0 0\ngrid:\n o o\n o o o\nend\n",
                "bad.level:5:6: expected 2 cells in every grid row"},
        BadFile{"ShortRow", "pebblix-level 1\norigin: 0 0\ngrid:\n o o\n o\nend\n",
                "bad.level:5:3: expected 2 cells"},
        BadFile{"UnclosedGrid", "pebblix-level 1\norigin: 0 0\ngrid:\n o o\n",
                "bad.level:5:1: expected 'end' to close the grid opened on line 3"},
        BadFile{"GridBeforeOrigin", "pebblix-level 1\ngrid:\n o\nend\n",
                "bad.level:2:1: expected 'origin: X Z' before 'grid:'"},
        BadFile{"OpposedFaces", GOOD_HEAD + "die Normal at 0 0 up 6 forward 1\n",
                "bad.level:6:32: expected a forward face next to the top face 6"},
        BadFile{"FaceOutOfRange", GOOD_HEAD + "die Normal at 0 0 up 7 forward 4\n",
                "bad.level:6:22: expected a face number from 1 to 6"},
        BadFile{"UnknownKind", GOOD_HEAD + "die Wooden at 0 0\n",
                "bad.level:6:5: expected a die kind"},
        BadFile{"DieOffTheGrid", GOOD_HEAD + "die Normal at 3 0\n",
                "bad.level:6:15: expected the die on a tile"},
        BadFile{"TwoDiceOneCell", GOOD_HEAD + "die Normal at 0 0\ndie Ice at 0 0\n",
                "bad.level:7:12: expected one die per cell; the die on line 6"},
        BadFile{"NoDice", GOOD_HEAD, "bad.level:6:1: expected at least one 'die' line"},
        BadFile{"NoGrid", "pebblix-level 1\ndie Normal at 0 0\n",
                "bad.level:3:1: expected a 'grid:'"},
        BadFile{"TrailingWord", GOOD_HEAD + "die Normal at 0 0 speed 30 please\n",
                "bad.level:6:28: expected 'speed S' or the end"},
        BadFile{"BadSpeed", GOOD_HEAD + "die Normal at 0 0 speed -3\n",
                "bad.level:6:25: expected a roll speed from 18 to 5400 degrees per second"},
        BadFile{"RepeatedField", "pebblix-level 1\ntheme: A\ntheme: B\n",
                "bad.level:3:1: expected each field once; 'theme' was given on line 2"},
        BadFile{"UnknownField", "pebblix-level 1\ncolour: red\n",
                "bad.level:2:1: expected a known field"},
        BadFile{"NotABool", "pebblix-level 1\nwillOpenLevelSelect: yes\n",
                "bad.level:2:22: expected 'true' or 'false'"},
        BadFile{"BadUnlockName", "pebblix-level 1\nlevelsToUnlock: Level002 Level121\n",
                "bad.level:2:26: expected a level name from Level001 to Level120"},
        BadFile{"NotANumber", "pebblix-level 1\nidealMoveNumber: 3x\n",
                "bad.level:2:18: expected a whole number"},
        BadFile{"MissingValue", "pebblix-level 1\nidealMoveNumber:\n",
                "bad.level:2:17: expected the ideal number of moves"}),
    badFileName);

// An origin within range isn't enough, as each cell is checked too: from x 31 the third cell, at
// column 6, is x 33. The die at -40 is also off the grid, but the range error has to come first.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, LevelFormatErrors,
    testing::Values(
        BadFile{"OriginX", "pebblix-level 1\norigin: 33 0\n",
                "bad.level:2:9: expected a cell within -32..32"},
        BadFile{"OriginZ", "pebblix-level 1\norigin: 0 -33\n",
                "bad.level:2:11: expected a cell within"},
        BadFile{"GridRunsPastRightEdge", "pebblix-level 1\norigin: 31 0\ngrid:\n o o o\nend\n",
                "bad.level:4:6: expected a cell within -32..32; this cell is at x 33, z 0"},
        BadFile{"GridRunsPastBottomEdge",
                "pebblix-level 1\norigin: 0 -32\ngrid:\n . o\n o .\nend\n",
                "bad.level:5:2: expected a cell within -32..32; this cell is at x 0, z -33"},
        BadFile{"DieX", GOOD_HEAD + "die Normal at -40 0\n",
                "bad.level:6:15: expected a cell within"}),
    badFileName);

// Values that once made the game stall, jump or run out of memory, and text the writer could
// not give back.
INSTANTIATE_TEST_SUITE_P(
    Bounds, LevelFormatErrors,
    testing::Values(
        BadFile{"SpeedSoSlowTheDieNeverArrives", GOOD_HEAD + "die Normal at 0 0 speed 1e-30\n",
                "bad.level:6:25: expected a roll speed from 18 to 5400"},
        BadFile{"SpeedJustBelowTheSlowest", GOOD_HEAD + "die Normal at 0 0 speed 17.99\n",
                "bad.level:6:25: expected a roll speed from 18"},
        BadFile{"SpeedSoFastTheTurnOverflows", GOOD_HEAD + "die Normal at 0 0 speed 3e38\n",
                "bad.level:6:25: expected a roll speed from 18 to 5400"},
        BadFile{"SpeedNotANumber", GOOD_HEAD + "die Normal at 0 0 speed nan\n",
                "bad.level:6:25: expected a roll speed"},
        BadFile{"DieOnABlankCell",
                "pebblix-level 1\norigin: 0 0\ngrid:\n x o\nend\n"
                "die Normal at 0 0\n",
                "bad.level:6:15: expected the die on a tile it can stand on; x 0, z 0 is a "
                "blank cell"},
        BadFile{"NameTooLong", "pebblix-level 1\nlevelName: " + std::string(65, 'n') + "\n",
                "bad.level:2:12: expected at most 64 bytes of text, not 65"},
        BadFile{"HugeName", "pebblix-level 1\nlevelName: " + std::string(1 << 20, 'n') + "\n",
                "bad.level:2:12: expected at most 64 bytes"},
        BadFile{"NameEndingInACarriageReturn", "pebblix-level 1\nlevelName: Dusk\r\r\n",
                "bad.level:2:16: expected printable text, not the control character 13"},
        BadFile{"NameWithACarriageReturn", "pebblix-level 1\nlevelName: Du\rsk\n",
                "bad.level:2:14: expected printable text"},
        BadFile{"ThemeWithAControlCharacter", "pebblix-level 1\ntheme: Fro\x01st\n",
                "bad.level:2:11: expected printable text, not the control character 1"},
        BadFile{"PictureWithADelete", "pebblix-level 1\ntutorial.images: Tutorial/ice\x7f\n",
                "bad.level:2:30: expected printable text"},
        BadFile{"TooManyUnlocks",
                [] {
                    // The field name with its colon takes 15 characters and each entry 9 with its
                    // space, so the 121st entry starts at 15 + 120 * 9 + 2 = 1097. Repeating one
                    // name shows that the limit counts entries, not distinct levels.
                    std::string line = "pebblix-level 1\nlevelsToUnlock:";
                    for (int i = 0; i < 121; ++i) line += " Level002";
                    return line + "\n";
                }(),
                "bad.level:2:1097: expected at most 120 entries"},
        BadFile{"EmptyCellsPastTheRightEdge",
                "pebblix-level 1\norigin: 0 0\ngrid:\n o" +
                    [] {
                        // Cells without a tile count against the edge as well. Each takes two
                        // columns, and x 33 is the 34th cell of a row starting at x 0, hence
                        // column 68.
                        std::string dots;
                        for (int i = 0; i < 40; ++i) dots += " .";
                        return dots;
                    }() +
                    "\nend\n",
                "bad.level:4:68: expected a cell within -32..32; this cell is at x 33, z 0"},
        BadFile{"EmptyRowsPastTheBottomEdge",
                "pebblix-level 1\norigin: 0 -31\ngrid:\n o\n .\n .\nend\n",
                "bad.level:6:2: expected a cell within -32..32; this cell is at x 0, z -33"}),
    badFileName);

// Whatever the reader accepts, the writer gives back unchanged; what it cannot give back the
// reader refuses with its place.
class LevelFormatRoundTrip : public testing::TestWithParam<const char*> {};

// Either outcome passes, provided it is consistent: a refusal that points at the value, or a level
// that survives writing and reading.
TEST_P(LevelFormatRoundTrip, AcceptedTextSurvivesAWriteAndReRead) {
    const std::string text = std::string("pebblix-level 1\n") + GetParam() +
                             "\norigin: 0 0\ngrid:\n o\nend\ndie Normal at 0 0\n";
    const LevelParseResult first = parseLevel(text, "odd.level");
    if (!first.ok()) {
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(first.error.rfind("odd.level:2:", 0), 0U) << first.error;
        return;
    }
    const std::string written = writeLevel(*first.level);
    const LevelParseResult again = parseLevel(written, "written.level");
    ASSERT_TRUE(again.ok()) << again.error << "\n" << written;
    // The levels are compared, not the texts, so the writer is free to space or order its lines
    // differently.
    EXPECT_EQ(*again.level, *first.level) << written;
}

// These values hold characters that could be mistaken for syntax, such as '#', ':' and
// backslashes, along with outer spaces, control characters, bytes beyond ASCII, an empty name and
// one of exactly 64 bytes, the longest allowed. Most couldn't serve as test names, so GoogleTest
// numbers the cases instead.
INSTANTIATE_TEST_SUITE_P(
    Names, LevelFormatRoundTrip,
    testing::Values("levelName: Dusk\r\r", "levelName: Du\rsk", "levelName:    wide   margins  ",
                    "levelName: tab\tinside", "levelName: # not a comment", "levelName: a: b: c",
                    "levelName:", "levelName: back\\slash\\",
                    "levelName: Fr\xc3\xb8st \xe2\x9c\x93",
                    "levelName: 0123456789012345678901234567890123456789012345678901234567890123",
                    "theme: Frost\r\r", "environment: Lagoon  ",
                    "tutorial.images: Tutorial/ice\rTutorial/gears", "theme: \x1b[31mRed"));

// The accepting side of the range checks: two columns from x 31 and two rows from z -31 end
// exactly on 32 and -32, and a die may stand there. The last tile is the one with the largest x
// and smallest z.
TEST(LevelFormat, CellsAtTheBoardCornersAreAccepted) {
    const LevelData level = parseOrFail(
        "pebblix-level 1\norigin: 31 -31\ngrid:\n o o\n o o\nend\ndie Normal at 32 -32\n");
    ASSERT_EQ(level.tiles.size(), 4U);
    EXPECT_EQ(level.tiles.back().x, 32);
    EXPECT_EQ(level.tiles.back().z, -32);
}

} // namespace
} // namespace pebblix
