// pebblix-level solve: the fewest moves for a level, as play tokens.
#include "LevelTool.h"

#include "leveldata/LevelFile.h"
#include "solver/Solver.h"

#include <chrono>
#include <cstdio>

namespace leveltool {

int solve(const Args& args) {
    pebblix::SolveLimits limits;
    std::string file;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--max-states" || a == "--max-seconds") {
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

    auto began = std::chrono::steady_clock::now();
    pebblix::SolveResult result = pebblix::solve(*parsed.level, limits);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (!result.error.empty()) return fail(file + ": " + result.error);

    std::fprintf(stderr, "%zu states explored, %zu stored, %.3f s\n", result.statesExplored,
                 result.statesStored, seconds);
    if (!result.proven) {
        std::fprintf(stderr,
                     "pebblix-level: %s: gave up at %s; whether it can be solved is not known\n",
                     file.c_str(), pebblix::describeStop(result.stoppedBy, limits).c_str());
        std::printf("{\"optimal\": null, \"proven\": false}\n");
        return GAVE_UP;
    }
    if (!result.moves) {
        std::printf("{\"optimal\": null, \"proven\": true}\n");
        return 0;
    }
    std::string moves;
    for (auto& token : result.moveList) moves += (moves.empty() ? "" : " ") + token;
    std::printf("{\"optimal\": %d, \"moves\": \"%s\", \"proven\": true}\n", *result.moves,
                moves.c_str());
    return 0;
}

} // namespace leveltool
