// PlayScript: the move list of `pebblix-level play` and how it is played through a session.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace flow {
class ScoreKeeper;
}
namespace level {
class HeadlessLevelSession;
}

namespace leveltool {

enum class PlayToken { Forward, Backward, Left, Right, Tab, Undo, Redo, Reset };
using PlayScript = std::vector<PlayToken>;

// "f b l r tab undo redo reset", whitespace-separated; nullopt with `error` at the first unknown.
std::optional<PlayScript> parsePlayScript(std::string_view text, std::string* error);

struct PlayResult {
    bool ok = true;
    std::string error; // what never came to rest, and after which move
};

// Ends the intro, plays every token as the player's keys and the interface's buttons would,
// waiting after each until the level takes input again, then until everything rests (and, for
// a solved level, until its results are in).
PlayResult runPlayScript(level::HeadlessLevelSession& session, const PlayScript& script);

// A level can only be started once it is open; playing a locked one from the tool opens it in
// memory, so that its solve is recorded as the game records it.
void openForPlay(flow::ScoreKeeper& keeper, const std::string& levelName);

} // namespace leveltool
