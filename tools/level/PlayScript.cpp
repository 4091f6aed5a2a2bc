// Parsing and playing the move list of `pebblix-level play`.
#include "PlayScript.h"

#include "flow/ScoreKeeper.h"
#include "level/HeadlessLevelSession.h"
#include "level/LevelController.h"

#include <sstream>

namespace leveltool {
namespace {

// Any wait, in seconds of game time: far beyond the longest ice run or the results' delay.
constexpr float WAIT_LIMIT_SECONDS = 120;

// The one spelling of each token, used both to recognise words in parsePlayScript and to name the
// move in runPlayScript's errors. A new token needs a case here and an entry in the parser's list.
const char* tokenName(PlayToken t) {
    switch (t) {
    case PlayToken::Forward:
        return "f";
    case PlayToken::Backward:
        return "b";
    case PlayToken::Left:
        return "l";
    case PlayToken::Right:
        return "r";
    case PlayToken::Tab:
        return "tab";
    case PlayToken::Undo:
        return "undo";
    case PlayToken::Redo:
        return "redo";
    case PlayToken::Reset:
        return "reset";
    }
    // Reached only by a value outside the enum.
    return "?";
}

} // namespace

// Words are split at any run of whitespace and must match exactly, capitals included. "f up" fails
// with "unknown move 'up' (move 2)"; text without words gives an empty script, which is not an
// error.
std::optional<PlayScript> parsePlayScript(std::string_view text, std::string* error) {
    PlayScript script;
    std::istringstream words{std::string(text)};
    std::string word;
    int index = 0;
    while (words >> word) {
        // Counts from 1, since the number is shown to the user.
        ++index;
        bool known = false;
        for (auto t : {PlayToken::Forward, PlayToken::Backward, PlayToken::Left, PlayToken::Right,
                       PlayToken::Tab, PlayToken::Undo, PlayToken::Redo, PlayToken::Reset})
            if (word == tokenName(t)) {
                script.push_back(t);
                known = true;
            }
        if (!known) {
            // A caller that doesn't want the message may pass null.
            if (error)
                *error = "unknown move '" + word + "' (move " + std::to_string(index) +
                         "); moves are f b l r tab undo redo reset";
            return std::nullopt;
        }
    }
    return script;
}

void openForPlay(flow::ScoreKeeper& keeper, const std::string& levelName) {
    // The two lists run in parallel, so the index must lie within both. Only a score below 0 is
    // raised to 0; one already at 0 or above stays as it is, and a name that isn't listed changes
    // nothing.
    for (size_t i = 0; i < keeper.lvlName.size() && i < keeper.score.size(); ++i)
        if (keeper.lvlName[i] == levelName && keeper.score[i] < 0) keeper.score[i] = 0;
}

// A level must already be loaded into the session, since its controller is dereferenced at once.
// The first wait that runs out ends the run, and the remaining tokens are not played.
PlayResult runPlayScript(level::HeadlessLevelSession& session, const PlayScript& script) {
    level::LevelController& lc = *session.level();
    // The waits count frames, so the limit depends on the frame time: 120 s at 0.02 s a frame is
    // about 6000 frames, and at 1/60 s about 7200.
    const int limit = static_cast<int>(WAIT_LIMIT_SECONDS / session.deltaTime());
    // Ready for the next move: taking input, or solved (keys are then ignored, as in the game).
    auto ready = [&] { return session.atRest() && (session.acceptsInput() || lc.didComplete); };
    auto failure = [](std::string what) { return PlayResult{false, std::move(what)}; };

    // Both waits are needed: the intro being over doesn't yet mean that the dice rest and the
    // level takes input.
    if (!session.endIntro(limit) || !session.stepUntil(ready, limit))
        return failure("the intro never ended");
    for (size_t i = 0; i < script.size(); ++i) {
        switch (script[i]) {
        case PlayToken::Forward:
            session.tapKey(engine::Key::Up);
            break;
        case PlayToken::Backward:
            session.tapKey(engine::Key::Down);
            break;
        case PlayToken::Left:
            session.tapKey(engine::Key::Left);
            break;
        case PlayToken::Right:
            session.tapKey(engine::Key::Right);
            break;
        case PlayToken::Tab:
            session.tapKey(engine::Key::Tab);
            break;
        case PlayToken::Undo:
            // Undo, redo and reset have no key here; they go through the session's own calls.
            session.undo();
            break;
        case PlayToken::Redo:
            session.redo();
            break;
        case PlayToken::Reset:
            session.reset();
            // A reset brings the intro back, which has to be ended again before the common wait
            // below can succeed.
            if (!session.endIntro(limit)) return failure("the intro never ended after a reset");
            break;
        }
        // Waiting after every token keeps the next one from arriving while the level is still
        // moving. The move number in the message counts from 1, as in parsePlayScript's errors.
        if (!session.stepUntil(ready, limit))
            return failure("the level never came to rest after move " + std::to_string(i + 1) +
                           " '" + tokenName(script[i]) + "'");
    }
    // A goal reached by the last move counts in the frame after it.
    session.step();
    // A solved level must also reach isDone: `play` reads the rating and the failed saves right
    // after this returns. An unsolved level only has to come to rest.
    if (!session.stepUntil([&] { return session.atRest() && (!lc.didComplete || lc.isDone); },
                           limit))
        return failure("the level never came to rest at the end");
    // The defaults of PlayResult: ok, with no error.
    return {};
}

} // namespace leveltool
