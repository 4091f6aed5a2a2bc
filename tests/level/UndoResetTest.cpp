// Undo across crumbled tiles and air pushes; Reset against the reset button's full reset.
#include "LevelSession.h"

namespace {

using engine::Key;
using leveltest::Cell;
using leveltest::LevelSession;
using leveltest::levelText;

// Two crumbling tiles in a line, then plain ones: each forward roll drops the tile left behind.
// (Every board has a goal out of the way: a level without goals counts as solved at once.)
const std::string CRUMBLE = levelText(R"(origin: 0 3
grid:
  o .
  o .
  % .
  % 1
end
die Normal at 0 0
)");

TEST(Undo, BringsBackOnlyTheTilesThatFellDuringTheUndoneMove) {
    LevelSession s(CRUMBLE);
    s.begin();
    s.key(Key::Up);
    s.key(Key::Up);
    ASSERT_EQ(s.level->MoveCount, 2);
    ASSERT_LT(s.tile(0, 0).transform().localPosition().y, -1);
    ASSERT_LT(s.tile(0, 1).transform().localPosition().y, -1);

    s.session.undo();
    EXPECT_EQ(s.level->MoveCount, 1);
    EXPECT_EQ(s.level->MoverCounter, -1);
    EXPECT_EQ(s.cell(0), Cell(0, 1));
    EXPECT_EQ(s.tile(0, 1).transform().localPosition().y, -1);
    EXPECT_TRUE(s.tile(0, 1).isOccupied);
    EXPECT_LT(s.tile(0, 0).transform().localPosition().y, -1) << "fell a move earlier";

    s.session.undo();
    EXPECT_EQ(s.cell(0), Cell(0, 0));
    EXPECT_EQ(s.tile(0, 0).transform().localPosition().y, -1);
    // The die can roll off the restored tile again.
    s.key(Key::Up);
    EXPECT_EQ(s.cell(0), Cell(0, 1));
    EXPECT_EQ(s.level->MoveCount, 1);
}

TEST(Undo, ReturnsADiePushedByAnAirPulse) {
    LevelSession s(levelText(R"(origin: -1 1
grid:
  . . . . . . 1
  o o o o o o o
end
die Air at 0 0
die Normal at 3 0
)"));
    s.begin();
    s.key(Key::Right);
    ASSERT_EQ(s.cell(0), Cell(1, 0));
    ASSERT_EQ(s.cell(1), Cell(4, 0)) << "the pulse pushes the next die in line one cell on";
    s.session.undo();
    EXPECT_EQ(s.cell(0), Cell(0, 0));
    EXPECT_EQ(s.cell(1), Cell(3, 0));
    EXPECT_EQ(s.level->MoveCount, 0);
    EXPECT_TRUE(s.tile(3, 0).isOccupied);
    EXPECT_FALSE(s.tile(4, 0).isOccupied);
}

TEST(Undo, IsIgnoredWithNoMoveDuringAMoveAndWhilePaused) {
    LevelSession s(CRUMBLE);
    s.session.undo(); // during the intro
    s.begin();
    s.session.undo();
    EXPECT_EQ(s.level->MoveCount, 0);
    s.session.tapKey(Key::Up);
    ASSERT_TRUE(s.level->isMoving);
    s.session.undo();
    EXPECT_EQ(s.level->MoveCount, 1);
    s.settle();
    s.level->isPaused = true; // the menu is open
    s.session.undo();
    EXPECT_EQ(s.level->MoveCount, 1);
}

TEST(Undo, AfterAReEntryWithoutResetFindsNoSnapshotAndDoesNothing) {
    // Activation empties the snapshots but keeps an unsolved level's count; an undo then has
    // nothing to restore and must leave the level as it stands.
    LevelSession s(CRUMBLE);
    s.begin();
    s.key(Key::Up);
    s.level->FullReset();
    s.begin();
    s.session.undo();
    EXPECT_EQ(s.level->MoveCount, 1);
    EXPECT_EQ(s.cell(0), Cell(0, 1));
}

TEST(Reset, PutsTheBoardBackButKeepsPlayGoingWhileTheButtonReplaysTheIntro) {
    LevelSession s(CRUMBLE);
    s.begin();
    s.key(Key::Up);
    s.key(Key::Up);

    s.level->Reset();
    EXPECT_EQ(s.level->MoveCount, 0);
    EXPECT_EQ(s.level->MoverCounter, 0);
    EXPECT_EQ(s.cell(0), Cell(0, 0));
    EXPECT_EQ(s.tile(0, 0).transform().localPosition().y, -1);
    EXPECT_EQ(s.tile(0, 1).transform().localPosition().y, -1);
    EXPECT_TRUE(s.level->finishedIntro);
    EXPECT_FALSE(s.level->isPaused);
    EXPECT_EQ(s.level->_movement.size(), 2u) << "kept below, out of undo's reach";
    s.session.undo();
    EXPECT_EQ(s.level->MoveCount, 0);

    s.key(Key::Up);
    s.session.reset(); // the button: Reset, then FullReset
    EXPECT_EQ(s.level->MoveCount, 0);
    EXPECT_FALSE(s.level->finishedIntro);
    EXPECT_TRUE(s.level->isPaused);
    EXPECT_TRUE(s.level->_movement.empty());
    EXPECT_EQ(s.dieObject(0).transform().position().y, 50);
    EXPECT_EQ(s.cell(0), Cell(0, 0));
    s.begin();
    EXPECT_EQ(s.dieObject(0).transform().position().y, 0);
    EXPECT_TRUE(s.tile(0, 0).isOccupied);
}

} // namespace
