// pebblix-level check: every level in a folder parses, is solvable, and has its par right.
#include "LevelTool.h"

#include "leveldata/LevelFile.h"
#include "solver/Solver.h"

#include <cstdio>

namespace leveltool {

int check(const Args& args) {
    if (args.size() > 1) return fail("check takes at most one folder");
    std::filesystem::path folder = args.empty() ? PEBBLIX_LEVELS_DIR : args[0];
    if (!std::filesystem::is_directory(folder)) return fail(folder.string() + ": not a folder");
    auto files = pebblix::listLevelFiles(folder);
    if (files.empty()) return fail(folder.string() + ": no level files");

    int failures = 0;
    for (auto& file : files) {
        std::string name = file.filename().string();
        auto parsed = pebblix::readLevelFile(file);
        if (!parsed.ok()) {
            std::printf("FAIL %s: %s\n", name.c_str(), parsed.error.c_str());
            ++failures;
            continue;
        }
        pebblix::SolveResult result = pebblix::solve(*parsed.level);
        int par = parsed.level->idealMoveNumber;
        if (!result.error.empty()) {
            std::printf("FAIL %s: %s\n", name.c_str(), result.error.c_str());
            ++failures;
        } else if (!result.moves) {
            std::printf("FAIL %s: %s\n", name.c_str(),
                        result.hitLimit ? "no solution within the search limit" : "unsolvable");
            ++failures;
        } else if (*result.moves != par) {
            std::printf("FAIL %s: idealMoveNumber is %d but the optimum is %d\n", name.c_str(), par,
                        *result.moves);
            ++failures;
        } else {
            std::printf("ok   %s: par %d\n", name.c_str(), par);
        }
    }
    std::printf("%zu levels, %d failing\n", files.size(), failures);
    return failures == 0 ? 0 : 1;
}

} // namespace leveltool
