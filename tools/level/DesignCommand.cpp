// pebblix-level design: every design check's figures for every level of a folder.
#include "DesignReview.h"
#include "LevelTool.h"

#include <cstdio>

namespace leveltool {

// Options and the folder may come in any order, and a later --checks replaces an earlier list.
// Every level is loaded and solved before the first check runs, and the result is 0 only if no
// level failed to load or broke a check.
int design(const Args& args) {
    std::string folderArg;
    std::vector<DesignCheck> checks(std::begin(ALL_DESIGN_CHECKS), std::end(ALL_DESIGN_CHECKS));
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--checks") {
            if (i + 1 >= args.size()) return fail("--checks needs a list");
            std::string error;
            // Stepping i here consumes the list, so the loop does not take it for the folder.
            auto named = parseDesignChecks(args[++i], error);
            if (!named) return fail("--checks: " + error);
            checks = *named;
        } else if (a.starts_with("--")) {
            return fail("design: unknown option '" + a + "'");
        } else if (folderArg.empty()) {
            folderArg = a;
        } else {
            return fail("design takes at most one folder");
        }
    }
    const std::filesystem::path folder = folderArg.empty() ? PEBBLIX_LEVELS_DIR : folderArg;
    if (!std::filesystem::is_directory(folder)) return fail(folder.string() + ": not a folder");
    ReviewedFolder reviewed = reviewFolder(folder);
    // A folder whose files all failed to load goes on, so that their errors are printed.
    if (reviewed.levels.empty() && reviewed.errors.empty())
        return fail(folder.string() + ": no level files");
    for (const auto& error : reviewed.errors) std::printf("FAIL %s\n", error.c_str());
    std::string out;
    const int failing =
        reportVerdicts(reviewed.levels, reviewLevels(reviewed.levels, checks), true, {}, out)
            .failing;
    std::fputs(out.c_str(), stdout);
    // Levels that did not load count on both sides: 10 reviewed with 2 failing, plus 1 error,
    // print as 11 levels, 3 breaking.
    std::printf("%zu levels, %d breaking a design check\n",
                reviewed.levels.size() + reviewed.errors.size(),
                failing + static_cast<int>(reviewed.errors.size()));
    return failing == 0 && reviewed.errors.empty() ? 0 : 1;
}

} // namespace leveltool
