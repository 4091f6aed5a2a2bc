// pebblix-level solve: the fewest moves for a level, as play tokens.
#include "LevelTool.h"
#include "PlayScript.h"

#include "input/ButtonControls.h"
#include "level/HeadlessLevelSession.h"
#include "level/LevelController.h"
#include "level/SolverPosition.h"
#include "leveldata/LevelFile.h"
#include "solver/Hint.h"
#include "solver/Solver.h"

#include <chrono>
#include <cstdio>
#include <optional>

namespace leveltool {

namespace {

// Where the moves leave the level, played through the game's own behaviours as `play` does.
struct Position {
    // Filled in only when the level is not solved; read `solved` first.
    pebblix::PuzzleState state;
    int selected = 0;    // the die Tab has selected
    bool solved = false; // the level stands solved: nothing is left to find
};

std::optional<Position> playTo(const std::string& file, const pebblix::LevelData& level,
                               const pebblix::Board& board, const PlayScript& script,
                               int& exitCode) {
    // No data folder is set: this replay only finds out where the moves lead.
    level::SessionOptions options;
    options.contentFolder = PEBBLIX_RESOURCES_DIR;
    level::HeadlessLevelSession session(options);
    if (!session.error().empty()) return exitCode = fail(session.error()), std::nullopt;
    level::LevelController& lc = session.load(level, std::filesystem::path(file).stem().string());
    PlayResult played = runPlayScript(session, script);
    if (!played.ok) {
        std::fprintf(stderr, "pebblix-level: %s: %s\n", file.c_str(), played.error.c_str());
        // A script that can't be played through is a failed run, exit code 1, unlike the usage
        // faults that go through fail().
        exitCode = 1;
        return std::nullopt;
    }
    Position position;
    // Must be settled before the dice are read, since a solved level returns early with `state`
    // and `selected` at their defaults.
    position.solved = lc.didComplete;
    if (position.solved) return position; // the dice tumble: their faces no longer read
    if (const auto* controls = lc.object().get<input::ButtonControls>())
        position.selected = controls->_selectedDice;
    std::string error;
    // Translates the resting scene into the solver's terms. `board` has to be built from the same
    // level as the one played here, or the two would not describe the same cells.
    auto state = pebblix::stateFromRest(board, level::restingState(lc.object()), &error);
    if (!state) {
        exitCode = 1;
        std::fprintf(stderr, "pebblix-level: %s: the position after the moves: %s\n", file.c_str(),
                     error.c_str());
        return std::nullopt;
    }
    position.state = *state;
    return position;
}

} // namespace

// Without --moves the search starts from the level's own start; with it, from where those moves
// lead, and the answer then counts only the moves still to be made.
int solve(const Args& args) {
    pebblix::SolveLimits limits;
    std::string file;
    // An optional rather than an empty string, so that `--moves ""` still goes through the replay,
    // with an empty script.
    std::optional<std::string> moves;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--moves") {
            if (i + 1 >= args.size()) return fail("--moves needs a list of moves");
            // Given twice, the later list replaces the earlier one.
            moves = args[++i];
        } else if (a == "--max-states" || a == "--max-seconds") {
            if (i + 1 >= args.size()) return fail(a + " needs a number");
            const std::string& value = args[++i];
            if (!parseLimit(a, value, limits)) return fail(a + ": '" + value + "' is not a limit");
        } else if (a.starts_with("--")) {
            return fail("solve: unknown option '" + a + "'");
        } else if (file.empty()) {
            file = a;
        } else {
            return fail("solve takes one level file");
        }
    }
    if (file.empty()) return fail("solve needs a level file");
    auto parsed = pebblix::readLevelFile(file);
    if (!parsed.ok()) return fail(parsed.error);

    // Checked before the clock starts and before any session is made.
    std::optional<PlayScript> script;
    if (moves) {
        std::string scriptError;
        script = parsePlayScript(*moves, &scriptError);
        if (!script) return fail(scriptError);
    }

    // The time reported covers the replay of the moves as well as the search, but not the reading
    // of the level file.
    auto began = std::chrono::steady_clock::now();
    pebblix::SolveResult result;
    int selected = 0;
    if (script) {
        // Only this branch needs a board of its own, shared by the replay and solveFrom so that
        // both work on the same one; solve() takes the level itself.
        auto built = pebblix::Board::build(*parsed.level);
        if (!built.board) return fail(file + ": " + built.error);
        int exitCode = 0;
        auto position = playTo(file, *parsed.level, *built.board, *script, exitCode);
        if (!position) return exitCode;
        selected = position->selected;
        // Nothing is left to search, and the position holds no usable state to search from. The
        // result is filled in by hand as a proven answer of 0 moves.
        if (position->solved) {
            result.moves = 0;
            result.proven = true;
        } else {
            result = pebblix::solveFrom(*built.board, position->state, limits);
        }
    } else {
        result = pebblix::solve(*parsed.level, limits);
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // Looked at before `proven` and `moves`, so a search that couldn't run isn't reported as one
    // that gave up.
    if (!result.error.empty()) return fail(file + ": " + result.error);

    // Goes to stderr, so that stdout carries nothing but the one line of JSON.
    std::fprintf(stderr, "%zu states explored, %zu stored, %.3f s\n", result.statesExplored,
                 result.statesStored, seconds);
    // Tested before `moves`: without proof, a missing solution says nothing about the level.
    // Scripts can tell this from "no solution" by the exit code as well as by "proven".
    if (!result.proven) {
        std::fprintf(stderr,
                     "pebblix-level: %s: gave up at %s; whether it can be solved is not known\n",
                     file.c_str(), pebblix::describeStop(result.stoppedBy, limits).c_str());
        std::printf("{\"optimal\": null, \"proven\": false}\n");
        return GAVE_UP;
    }
    // The search finished and found no solution. That is a full answer, so the exit code is 0.
    if (!result.moves) {
        std::printf("{\"optimal\": null, \"proven\": true}\n");
        return 0;
    }
    // The keys to press from here: Tab counts from the die the moves left selected.
    std::string line;
    // Joins the tokens with single spaces, the form parsePlayScript reads, so the printed list can
    // be given back to --moves. The number of dice and the selected one decide how many Tabs a
    // change of die takes.
    for (auto& token :
         pebblix::playTokens(result.steps, static_cast<int>(parsed.level->dice.size()), selected))
        line += (line.empty() ? "" : " ") + token;
    std::printf("{\"optimal\": %d, \"moves\": \"%s\", \"proven\": true}\n", *result.moves,
                line.c_str());
    return 0;
}

} // namespace leveltool
