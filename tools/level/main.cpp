// pebblix-level: play, solve and check level files without a window.
#include "LevelTool.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace leveltool {

// Picks the command named by the first argument, hands it the remaining ones and makes its return
// value the exit code of the process. The helpers shared by the commands live here too: fail
// prints a message and returns 2, so a command can refuse its input with a single return
// statement, and parseLimit reads the two search limits. An unknown command takes the same way out
// through fail, after the usage text.
int fail(const std::string& message) {
    std::fprintf(stderr, "pebblix-level: %s\n", message.c_str());
    return 2;
}

// Any option other than --max-states is read as seconds, so callers must pass only the two limit
// names. One field of limits is set, and only after the value has passed its tests; on false
// limits is unchanged.
bool parseLimit(const std::string& option, const std::string& value, pebblix::SolveLimits& limits) {
    try {
        std::size_t used = 0;
        if (option == "--max-states") {
            // std::stoull accepts a minus sign and wraps the number round, so "-1" would become
            // the largest possible limit instead of an error.
            if (value.empty() || value[0] == '-') return false;
            const unsigned long long states = std::stoull(value, &used);
            // Parsing stops at the first character that is no digit: "5000x" uses 4 of 5
            // characters and is refused.
            if (used != value.size() || states == 0) return false;
            limits.maxStates = static_cast<std::size_t>(states);
            return true;
        }
        const double seconds = std::stod(value, &used);
        // Written as !(seconds > 0) so that NaN, for which every comparison is false, is refused
        // along with zero and negatives. Infinity passes that test and is caught by isfinite.
        if (used != value.size() || !(seconds > 0) || !std::isfinite(seconds)) return false;
        limits.maxSeconds = seconds;
        return true;
    } catch (...) {
        // Text with no number in it, or a number out of range, makes the std conversions throw;
        // both count as a bad value.
        return false;
    }
}

} // namespace leveltool

namespace {

// A raw string, printed with its line breaks and indents exactly as typed; a closing bracket
// directly followed by a double quote would end it early. Nothing ties it to the dispatch in main,
// so a new command or option has to be added here by hand.
const char* USAGE = R"(usage:
  pebblix-level play FILE --moves "f r b l tab undo redo reset ..." [--fixed-dt SECONDS] [--data-dir DIR]
  pebblix-level solve FILE [--moves "..."] [--max-states N] [--max-seconds S]
  pebblix-level check [DIR] [--max-states N] [--max-seconds S] [--design enforce|report|off]
        [--backlog FILE]    levels FILE names (one a line) break design checks awaiting a remake
  pebblix-level stats [DIR]
  pebblix-level mechanics [DIR]
  pebblix-level design [DIR] [--checks wall,prop,cooperation,depth,likeness,still-start]
  pebblix-level daily [YYYY-MM-DD] [--out FILE]    the day's puzzle (today's, UTC) as a level file
  pebblix-level generate --size WxH --dice Normal,Ice --tiles "o:6,~:2,x:1" --goals N --par LOW-HIGH
        [--keep K] [--restarts R] [--steps S] [--seed N] [--max-states N] [--out DIR] [--from FILE]
        [--must-help yes]   every best line must use each special kind (made plain, no line
                            as short as the par is left), as a level that teaches it wants
        [--design LIST]     keep only boards that pass these design checks (as named for
                            `design`, or all); likeness compares with the shipped levels

Design checks (`design` prints each one's figures per level; `check` runs them all after the
pars and, with --design enforce, the default, fails on a level that breaks one, unless the
--backlog names it):
  wall         each special tile kind made blank cells makes the level unsolvable or at least
               max(2, par/5 rounded up) moves longer; on the first level to use a kind's family
               (ice, gear, wind, crumbling, arrow-ice), which teaches it, unsolvable
  prop         each die taken away, its cell made blank, changes the par or leaves no solution
  cooperation  with two dice or more: some die cannot reach its goal alone, or the par differs
               from the least sum of the one-die parts (each die alone with one goal: below,
               the dice help each other; above, they stand in each other's way); and no order
               of playing each die's solo line in full, one die after another, solves in par
  depth        the best lines hide by at least 1 bit (log2 of states explored per best line);
               in a world's second half at most a third of the best line's steps are forced
               (at most one other move than undoing the last); a world's twelfth level hides
               deepest of its world
  likeness     no other board shares more than 80% of the cells either uses (plain and goal
               tiles alike, each special kind its own, blank cells as holes) under the best of
               the 8 turns and mirrors and shifts up to 2 cells (boards of fewer than 12 cells,
               the first steps, are not compared); no level name used twice
  still-start  nothing moves or crumbles before the first move, unless the level's top
               comment says "before the first move"

solve and check exit with 3 when a search stopped at a limit before it proved anything.
)";

} // namespace

int main(int argc, char** argv) {
    // The argc test comes first because argv[1] may be read only when an argument exists. Help is
    // recognised only in first place: "play --help" goes to play, which refuses it as an unknown
    // option.
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        // Help that was asked for goes to stdout with exit code 0; a missing command gets the same
        // text on stderr with 2.
        std::fputs(USAGE, argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    // Skips the program name and the command; with argc at 2 the range is empty and the command
    // gets no arguments.
    leveltool::Args args(argv + 2, argv + argc);
    // Held as a std::string so that == below compares the text and not the pointers.
    std::string command = argv[1];
    if (command == "play") return leveltool::play(args);
    if (command == "solve") return leveltool::solve(args);
    if (command == "check") return leveltool::check(args);
    if (command == "stats") return leveltool::stats(args);
    if (command == "mechanics") return leveltool::mechanics(args);
    if (command == "design") return leveltool::design(args);
    if (command == "generate") return leveltool::generate(args);
    if (command == "daily") return leveltool::daily(args);
    // The usage is long, so it goes first and the actual error ends up as the last line on the
    // terminal.
    std::fputs(USAGE, stderr);
    return leveltool::fail("unknown command '" + command + "'");
}
