// The player hears of trouble with their files: a dialog on the title when progress could not be
// read, saying where the damaged file was kept, and in a level when a solve could not be saved.
#include "../support/FileSizeLimit.h"
#include "../support/ScratchFolder.h"
#include "engine/content/DataFolder.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "flow/GameScenes.h"
#include "flow/ScoreKeeper.h"
#include "ui/NoticeDialog.h"
#include "ui_test_support.h"

using uitest::InLevel;

namespace {

// Checks that trouble reading or saving progress reaches the player as a dialog, and that the
// dialog takes input away from whatever lies beneath it. The fixture points the world at a scratch
// folder before any scene starts, so the game loads from and saves to files the test controls.
// Each test causes a failure, lets the scene run, answers the dialog by pointer or gamepad, and
// then checks that the game responds again.
struct WithPlayerFolder : InLevel {
    testsupport::ScratchFolder scratch;
    engine::DataFolder folder{scratch.path()};
    WithPlayerFolder() { world.setDataFolder(&folder); }

    // Gives an empty string when the dialog is not in the scene, so a text search then fails as an
    // ordinary check instead of reading through null.
    std::string shownText(const std::string& scene) const {
        auto* text = at(scene + "/panel/frame/message");
        return text ? text->get<engine::UiText>()->text : std::string();
    }
    // Looks at the whole chain of parents, since a panel that is active itself is still hidden
    // under an inactive parent.
    bool shown(const std::string& root) const {
        auto* panel = at(root + "/panel");
        return panel && panel->activeInHierarchy();
    }
    flow::ScoreKeeper& scores() const {
        return *world.find("_MainGameController")->get<flow::ScoreKeeper>();
    }
};

TEST_F(WithPlayerFolder, ADamagedSaveIsToldOnTheTitleAndItsOkDoesNotStartTheGame) {
    // The bad save has to be there before the game starts, because that is when progress is read.
    scratch.write("pebblix_save.dat", "scribbled over");
    flow::startGame(world);
    ASSERT_TRUE(runner.stepUntil([&] { return world.activeSceneName() == "Title"; }, 10));
    runner.step(2);
    ASSERT_TRUE(shown("Notice"));
    const std::string text = shownText("Notice");
    EXPECT_NE(text.find("could not be read"), std::string::npos) << text;
    // The path may be broken over lines to fit; every piece of it is there.
    std::string joined;
    for (char c : text)
        if (c != '\n') joined += c;
    EXPECT_NE(joined.find((scratch / "pebblix_save.dat.bak").string()), std::string::npos) << text;
    // The damaged bytes are kept unchanged in the .bak file, so nothing of the player's is lost.
    EXPECT_EQ(scratch.read("pebblix_save.dat.bak"), "scribbled over");

    runner.stepSeconds(3.5f); // past the title's guard
    press("Notice/panel/frame/btnOk");
    EXPECT_FALSE(shown("Notice"));
    EXPECT_EQ(scores().pendingNotice(), nullptr);
    runner.step(30);
    EXPECT_EQ(world.activeSceneName(), "Title") << "closing the dialog starts nothing";

    // The same kind of press away from the dialog does start the game, which proves that the title
    // was ready and only the dialog had held it back.
    runner.tapMouse({640, 360});
    EXPECT_TRUE(runner.stepUntil([&] { return world.activeSceneName() == "MainGame"; }, 60));
}

TEST_F(WithPlayerFolder, ASolveThatCannotBeSavedIsToldInTheLevel) {
    enterLevel(1);
    EXPECT_FALSE(shown("Notice"));
    {
        // With files limited to 16 bytes the save cannot be written in full, so it fails. The
        // block keeps the limit to this one save.
        testsupport::FileSizeLimit limit(16);
        ASSERT_TRUE(limit.applied());
        scores().SaveScore("Level001", 2);
    }
    // The dialog comes up on the next frame, not inside SaveScore itself.
    runner.step();
    ASSERT_TRUE(shown("Notice"));
    EXPECT_NE(shownText("Notice").find("could not be saved"), std::string::npos);
    press("Notice/panel/frame/btnOk");
    EXPECT_FALSE(shown("Notice"));
}

TEST_F(WithPlayerFolder, AGamepadAnswersTheNoticeInsteadOfRollingBeneathIt) {
    enterLevel(1);
    {
        testsupport::FileSizeLimit limit(16);
        ASSERT_TRUE(limit.applied());
        scores().SaveScore("Level001", 2);
    }
    runner.step();
    ASSERT_TRUE(shown("Notice"));
    // The first direction press goes to the dialog and puts the focus on OK, so that A can then
    // answer it.
    runner.tapPad(engine::PadButton::DpadUp);
    runner.stepSeconds(1);
    EXPECT_EQ(activeLevel()->MoveCount, 0) << "no roll under the notice";
    EXPECT_TRUE(at("Notice/panel/frame/btnOk")->get<engine::UiButton>()->isFocused());
    runner.tapPad(engine::PadButton::A);
    runner.step(3);
    EXPECT_FALSE(shown("Notice"));
    runner.tapPad(engine::PadButton::DpadUp);
    runner.stepSeconds(1);
    EXPECT_EQ(activeLevel()->MoveCount, 1) << "the pad is the board's again";
}

TEST(NoticeDialogLines, LongLinesBreakAfterASlashOrAtASpace) {
    const std::string path = "/home/someone/.local/share/Pebblix/Pebblix/a-long-folder-name/"
                             "pebblix_save.dat.bak";
    // Lines hold at most 58 characters. The path breaks after the slash at 43, because the next
    // folder name would take it to 62. A slash stays at the end of its line, while a space gives
    // way to the line break. The 70 x's offer no place to break and are cut at 58, leaving 12.
    struct {
        std::string text, lines;
    } cases[] = {
        {"short\nlines stay", "short\nlines stay"},
        {"kept as:\n" + path,
         "kept as:\n/home/someone/.local/share/Pebblix/Pebblix/\na-long-folder-name/"
         "pebblix_save.dat.bak"},
        {std::string(70, 'x'), std::string(58, 'x') + "\n" + std::string(12, 'x')},
        {"Your progress could not be saved: cannot write the file because the disk is full",
         "Your progress could not be saved: cannot write the file\nbecause the disk is full"},
    };
    for (auto& c : cases) {
        std::string fitted = ui::NoticeDialog::fitLines(c.text);
        EXPECT_EQ(fitted, c.lines);
        std::size_t start = 0;
        // Measures each piece that ends in a line break. The text after the last break is covered
        // by the comparison above.
        for (std::size_t end; (end = fitted.find('\n', start)) != std::string::npos;
             start = end + 1)
            EXPECT_LE(end - start, ui::NoticeDialog::LINE_LENGTH) << fitted;
    }
}

} // namespace
