// pebblix-level solve: the fewest moves for a level, as play tokens.
#include "LevelTool.h"

#include "leveldata/LevelFile.h"
#include "solver/Solver.h"

#include <chrono>
#include <cstdio>

namespace leveltool {

int solve(const Args& args) {
    if (args.size() != 1) return fail("solve takes one level file");
    auto parsed = pebblix::readLevelFile(args[0]);
    if (!parsed.ok()) return fail(parsed.error);

    auto began = std::chrono::steady_clock::now();
    pebblix::SolveResult result = pebblix::solve(*parsed.level);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (!result.error.empty()) return fail(args[0] + ": " + result.error);

    std::fprintf(stderr, "%zu states explored, %zu stored, %.3f s%s\n", result.statesExplored,
                 result.statesStored, seconds,
                 result.hitLimit ? " (stopped at the search limit)" : "");
    if (!result.moves) {
        std::printf("{\"optimal\": null}\n");
        return result.hitLimit ? 1 : 0;
    }
    std::string moves;
    for (auto& token : result.moveList) moves += (moves.empty() ? "" : " ") + token;
    std::printf("{\"optimal\": %d, \"moves\": \"%s\"}\n", *result.moves, moves.c_str());
    return 0;
}

} // namespace leveltool
