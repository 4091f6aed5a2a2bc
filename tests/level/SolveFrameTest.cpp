// A solve counts in the frame the dice come to rest: nothing the player does in the frame after
// can take it back or roll it away before it is recorded.
#include "LevelSession.h"

#include "flow/ScoreKeeper.h"
#include "ui/UIController.h"

#include <fstream>
#include <functional>
#include <sstream>

namespace {

using engine::Key;
using leveltest::LevelSession;

std::string levelOne() {
    std::ifstream in(std::string(PEBBLIX_SOURCE_DIR) + "/content/levels/Level001.level");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SolveFrame, TheSolveIsCountedBeforeTheNextFramesInput) {
    using Feed = level::HeadlessLevelSession::Feed;
    struct Case {
        const char* what;
        std::function<void(LevelSession&)> act; // the player's act in the frame after the rest
    };
    auto press = [](Key k) {
        return [k](LevelSession& s) {
            s.session.step(Feed([k](engine::InputState& in) { in.pressKey(k); }));
            s.session.step(Feed([k](engine::InputState& in) { in.releaseKey(k); }));
        };
    };
    const Case cases[] = {
        {"the undo key", press(Key::Z)},
        {"a roll back the way it came", press(Key::Down)},
        {"a roll on past the goal", press(Key::Up)},
        {"the undo button (a scripted undo)", [](LevelSession& s) { s.session.undo(); }},
        {"the restart button", [](LevelSession& s) { s.session.reset(); }},
    };
    for (const Case& c : cases) {
        LevelSession s(levelOne());
        s.begin();
        s.key(Key::Up);
        ASSERT_FALSE(s.level->didComplete);
        // The solving roll, frame by frame up to the frame its die comes to rest.
        s.session.tapKey(Key::Up);
        ASSERT_TRUE(s.session.stepUntil([&] { return s.session.atRest(); }, s.limit()));
        EXPECT_TRUE(s.level->didComplete) << c.what << ": solved in the frame the die rests";
        c.act(s);
        ASSERT_TRUE(s.session.stepUntil([&] { return s.level->isDone; }, s.limit())) << c.what;
        EXPECT_EQ(s.level->MoveCount, 2) << c.what;
        EXPECT_EQ(s.cell(0), (leveltest::Cell{0, 1})) << c.what;
        EXPECT_EQ(s.session.scoreKeeper()->getScore("Level001"), 2) << c.what;
        s.session.step();
        EXPECT_TRUE(s.session.interface()->isShowingResults) << c.what;
    }
}

} // namespace
