// Redo plays undone moves again exactly; a restart can be taken back; a solve is never lost to
// an undo, a restart, leaving the level or quitting while its results are still to come.
#include "LevelSession.h"

#include "board/DiceCheck.h"
#include "flow/ScoreKeeper.h"
#include "ui/UIController.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace {

using engine::Key;
using leveltest::Cell;
using leveltest::LevelSession;
using leveltest::levelText;

// What a player can see of a level at rest: where each die stands and shows, which tiles have
// fallen, and the counter.
struct Position {
    std::vector<Cell> cells;
    std::vector<int> faces;
    std::vector<bool> fallen;
    int moves = 0;
    // Compares all four fields, so two positions that differ only in the counter or in one fallen
    // tile are unequal.
    bool operator==(const Position&) const = default;
};

// Call it with the level at rest: cells, faces and tile heights are read from the scene as they
// are at that moment, so a die still rolling would give a passing value.
Position positionOf(const LevelSession& s) {
    Position p;
    for (size_t i = 0; i < s.level->_dice.size(); ++i) {
        p.cells.push_back(s.cell(i));
        p.faces.push_back(s.dieObject(i).get<board::DiceCheck>()->GetNumber({0, 1, 0}, 30));
    }
    // A tile counts as fallen once it is more than one unit below the level root. The flags follow
    // the order of the root's children, with anything that is not a tile left out.
    for (size_t i = 0; i < s.level->object().childCount(); ++i)
        if (s.level->object().child(i).get<board::Tile>())
            p.fallen.push_back(s.level->object().child(i).transform().localPosition().y < -1);
    p.moves = s.level->MoveCount;
    return p;
}

// Lets a failed comparison print both positions in words, such as "moves 2, dice (0,2 shows 1),
// fallen 1 0". It must stay in the namespace of Position for the test library to find it.
std::ostream& operator<<(std::ostream& out, const Position& p) {
    out << "moves " << p.moves << ", dice";
    for (size_t i = 0; i < p.cells.size(); ++i)
        out << " (" << p.cells[i].first << "," << p.cells[i].second << " shows " << p.faces[i]
            << ")";
    out << ", fallen";
    for (bool f : p.fallen) out << (f ? " 1" : " 0");
    return out;
}

// Plays one key per letter: f, b, l and r roll, t presses Tab to change dice and adds nothing to
// the move count. Other letters are skipped without a word.
void play(LevelSession& s, const std::string& keys) {
    for (char c : keys) {
        switch (c) {
        case 'f':
            s.key(Key::Up);
            break;
        case 'b':
            s.key(Key::Down);
            break;
        case 'l':
            s.key(Key::Left);
            break;
        case 'r':
            s.key(Key::Right);
            break;
        case 't':
            s.key(Key::Tab);
            break;
        }
    }
}

// Boards where a move does more than roll one die: crumbling tiles, an air push, an ice run.
struct Board {
    const char* what;
    std::string text;
    std::string keys;
};
// The keys are letters for play(). None of these runs brings a die onto the goal, which matters
// because undo and restart are refused once a level is solved.
const Board BOARDS[] = {
    {"crumbling tiles fall behind the die", levelText(R"(origin: 0 3
grid:
  o .
  o .
  % .
  % 1
end
die Normal at 0 0
)"),
     "ff"},
    {"an air die pushes the next die on", levelText(R"(origin: -1 1
grid:
  . . . . . . 1
  o o o o o o o
end
die Air at 0 0
die Normal at 3 0
)"),
     "rr"},
    {"a slide over ice, then the second die", levelText(R"(origin: -1 2
grid:
  o o o o 1
  o ~ ~ o o
  o o o o o
end
die Normal at 0 1
die Normal at 0 0
)"),
     "rtf"},
};

TEST(Redo, GivesTheSamePositionAsTheMoveItTookBack) {
    for (const Board& board : BOARDS) {
        SCOPED_TRACE(board.what);
        LevelSession s(board.text);
        s.begin();
        std::vector<Position> after;
        for (char c : board.keys) {
            play(s, std::string(1, c));
            after.push_back(positionOf(s));
        }
        // Taken from the level and not from the number of keys, because Tab is a key but no move:
        // "rtf" is three keys and two moves.
        const size_t moves = static_cast<size_t>(s.level->MoveCount);
        for (size_t i = 0; i < moves; ++i) s.session.undo();
        ASSERT_EQ(s.level->MoveCount, 0);
        // Skips as many leading entries as there were Tabs. For "rtf" the first redo is compared
        // with the entry after "rt", which is the same position as after "r", and the second with
        // the entry after "rtf". This holds only while each Tab in a board's keys comes before its
        // second roll.
        for (size_t i = after.size() - moves; i < after.size(); ++i) {
            s.session.redo();
            s.settle();
            EXPECT_EQ(positionOf(s), after[i]) << "after redo " << i + 1;
        }
        s.session.redo(); // nothing left to redo
        s.settle();
        EXPECT_EQ(positionOf(s), after.back());
    }
}

TEST(Redo, ANewMoveClearsWhatCouldBeRedone) {
    LevelSession s(BOARDS[0].text);
    s.begin();
    play(s, "ff");
    s.session.undo();
    s.session.undo();
    s.session.redo();
    s.settle();
    ASSERT_TRUE(s.level->canRedo()) << "one undone move is left";
    // Both moves can be redone at this point. The new roll is the same key as the first of them
    // and still clears the list.
    s.session.undo();
    play(s, "f");
    EXPECT_FALSE(s.level->canRedo());
    Position now = positionOf(s);
    // With nothing to redo this must change nothing, neither the board nor the counter.
    s.session.redo();
    s.settle();
    EXPECT_EQ(positionOf(s), now);
}

TEST(Redo, ShortcutsTakeBackAndReplayThroughTheKeyboard) {
    LevelSession s(BOARDS[0].text);
    s.begin();
    play(s, "f");
    Position moved = positionOf(s);
    s.key(Key::Z);
    EXPECT_EQ(s.level->MoveCount, 0);
    s.key(Key::Y);
    EXPECT_EQ(positionOf(s), moved);
    s.key(Key::Z);
    // Both keys go down in one frame, so that Z is seen with Shift held, and come up in the next,
    // so that neither is still held afterwards.
    s.session.step([](engine::InputState& in) {
        in.pressKey(Key::LeftShift);
        in.pressKey(Key::Z);
    });
    s.session.step([](engine::InputState& in) {
        in.releaseKey(Key::Z);
        in.releaseKey(Key::LeftShift);
    });
    s.settle();
    EXPECT_EQ(positionOf(s), moved) << "Shift+Z redoes";
}

TEST(Restart, ThenUndoBringsBackThePositionBeforeIt) {
    for (const Board& board : BOARDS) {
        SCOPED_TRACE(board.what);
        LevelSession s(board.text);
        s.begin();
        play(s, board.keys);
        Position before = positionOf(s);
        s.session.reset();
        // A restart plays the intro again, and it has to be over before the level can be compared
        // or played.
        s.begin();
        EXPECT_EQ(s.level->MoveCount, 0);
        // One undo takes back the restart as a whole: after "ff" the counter goes from 0 straight
        // to 2, and the next undo brings it to 1.
        s.session.undo();
        s.settle();
        EXPECT_EQ(positionOf(s), before);
        // The moves before the restart can be taken back one by one again.
        s.session.undo();
        EXPECT_EQ(s.level->MoveCount, before.moves - 1);
    }
}

TEST(Restart, TakenBackAfterNewMovesOnlyOnceThoseAreUndone) {
    LevelSession s(BOARDS[0].text);
    s.begin();
    play(s, "f");
    Position before = positionOf(s);
    s.session.reset();
    s.begin();
    play(s, "r");
    // Four undos follow: the first takes back the roll to the right, the second the restart, the
    // third the forward roll made before it, and the fourth finds nothing left.
    s.session.undo();
    EXPECT_EQ(s.cell(0), Cell(0, 0)) << "first the move after the restart";
    s.session.undo();
    EXPECT_EQ(positionOf(s), before);
    s.session.undo();
    s.session.undo(); // nothing more to take back
    EXPECT_EQ(s.level->MoveCount, 0);
    EXPECT_EQ(s.cell(0), Cell(0, 0));
}

// --- a solve waits for its results, and is kept whatever happens meanwhile ------------------

std::string shippedLevel(const char* name) {
    // A name without a file gives an empty text here and no error, so a misspelt level shows up
    // only later, in the session.
    std::ifstream in(std::string(PEBBLIX_SOURCE_DIR) + "/content/levels/" + name + ".level");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int scoreOfLevel001(LevelSession& s) { return s.session.scoreKeeper()->getScore("Level001"); }

TEST(SolveIsKept, UndoAndRestartWaitForTheResults) {
    // The "l" in "ffl" is a roll tried after the solving move, and it must not count. In "uur" the
    // refused undos must not open a way for the restart either.
    struct Case {
        const char* keys;
        const char* after; // u undo, r restart
    } cases[] = {{"ff", "u"}, {"ff", "r"}, {"ffl", "u"}, {"ff", "uur"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " then " + c.after);
        LevelSession s(shippedLevel("Level001"));
        s.begin();
        play(s, c.keys);
        s.session.step();
        ASSERT_TRUE(s.level->didComplete);
        for (const char* a = c.after; *a; ++a) {
            if (*a == 'u') s.session.undo();
            if (*a == 'r') s.session.reset();
        }
        EXPECT_EQ(s.level->MoveCount, 2);
        // An accepted restart would have put the level back into its intro.
        EXPECT_TRUE(s.level->finishedIntro) << "the restart was refused";
        ASSERT_TRUE(s.session.stepUntil([&] { return s.level->isDone; }, s.limit()));
        EXPECT_EQ(scoreOfLevel001(s), 2);
        EXPECT_TRUE(s.session.interface()->isShowingResults);
    }
}

// Each case leaves while the solve is still pending, before isDone. The score is checked on both
// sides of the exit, so a way out that lost or changed the record would show.
TEST(SolveIsKept, WhenTheLevelIsLeftOrTheGameEndsDuringTheCelebration) {
    struct Case {
        const char* what;
        void (*leave)(LevelSession&);
    } cases[] = {
        {"the level root is deactivated",
         [](LevelSession& s) { s.level->object().setActive(false); }},
        {"the next level replaces it", [](LevelSession& s) { s.level->Reset(); }},
        {"the game quits", [](LevelSession& s) { s.session.world().endRun(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelSession s(shippedLevel("Level001"));
        s.begin();
        play(s, "ff");
        s.session.step();
        ASSERT_TRUE(s.level->solvePending());
        EXPECT_EQ(scoreOfLevel001(s), 2) << "kept in the frame of the solve, before the results";
        c.leave(s);
        EXPECT_EQ(scoreOfLevel001(s), 2);
        EXPECT_EQ(s.session.scoreKeeper()->getScore("Level002"), 0) << "the next level opened";
    }
}

} // namespace

namespace {

TEST(WatchSolution, PlaysTheSolveAgainWithoutTheUndoneMoves) {
    LevelSession s(shippedLevel("Level001"));
    s.begin();
    // A move that is undone before the solve; the replay has to leave it out, which the count of 2
    // at its end confirms.
    play(s, "r");
    s.session.undo();
    play(s, "ff");
    s.session.step();
    ASSERT_TRUE(s.session.stepUntil([&] { return s.level->isDone; }, s.limit()));
    Position solved = positionOf(s);
    ASSERT_TRUE(s.level->WatchSolution());
    EXPECT_TRUE(s.level->isWatching());
    EXPECT_EQ(s.level->MoveCount, 0);
    // It plays by itself: no key ends the intro or rolls a die.
    ASSERT_TRUE(s.session.stepUntil([&] { return s.level->didComplete; }, s.limit()));
    EXPECT_EQ(s.level->MoveCount, 2);
    // Only the cell is compared. The dice tumble once the level is solved, and the first position
    // was taken later in that tumble, when the results were due.
    EXPECT_EQ(s.cell(0), solved.cells[0]);
    EXPECT_EQ(scoreOfLevel001(s), 2);
    s.session.step();
    EXPECT_TRUE(s.session.interface()->isShowingResults) << "the results come back";
}

// Undo on the results panel (Z, or the undo shortcut of a pad) took moves out of a solve that
// was already recorded: the board went back while the level stayed solved and took no move, and
// with every move taken back "Watch my solution" had nothing to show and did nothing.
TEST(WatchSolution, UndoOnTheResultsLeavesTheSolveWhole) {
    // Level002 is solved here in three moves. Each pass tries undo twice, by key and by call, so
    // three passes make six tries, more than enough to empty the history if they were accepted.
    for (int undos : {1, 3}) {
        SCOPED_TRACE(std::to_string(undos) + " undo presses on the results");
        LevelSession s(shippedLevel("Level002"), "Level002");
        s.begin();
        play(s, "ffr");
        ASSERT_TRUE(s.session.stepUntil([&] { return s.level->isDone; }, s.limit()));
        s.session.step();
        ASSERT_TRUE(s.session.interface()->isShowingResults);
        const Position solved = positionOf(s);
        for (int i = 0; i < undos; ++i) {
            s.session.tapKey(Key::Z);
            s.session.undo();
        }
        // Gives the key presses and any movement they might start some frames to show before the
        // board is compared.
        s.session.step(10);
        EXPECT_EQ(positionOf(s), solved) << "the solved board stays as it was";
        s.session.interface()->btnWatch();
        ASSERT_TRUE(s.level->isWatching()) << "Watch my solution is refused";
        ASSERT_TRUE(s.session.stepUntil([&] { return s.level->isDone; }, s.limit()));
        // All three moves were replayed, so the refused undos took nothing out of the recorded
        // solution.
        EXPECT_EQ(s.level->MoveCount, 3);
        EXPECT_EQ(s.cell(0), solved.cells[0]);
        s.session.step();
        EXPECT_TRUE(s.session.interface()->isShowingResults) << "the results come back";
    }
}

} // namespace
