// The design checks run over a folder of levels: teaching levels found by first use, worlds of
// twelve judged together, every board compared with every other.
#pragma once

#include "design/DesignChecks.h"

#include <filesystem>
#include <string>
#include <vector>

namespace leveltool {

// The checks themselves live beside the game, which checks its daily boards with them.
using namespace pebblix::design;

inline constexpr std::size_t LEVELS_PER_WORLD = 12;

// The levels of a folder as the checks see them, with their proven pars; a level that fails
// to parse or has no par is reported in `errors` and left out.
struct ReviewedFolder {
    std::vector<ReviewedLevel> levels;
    std::vector<std::string> errors;
};
ReviewedFolder reviewFolder(const std::filesystem::path& folder);

// The checks of `checks` on each level, in order: verdicts[i] belongs to levels[i]. A level
// teaches a tile family when it is the first of `levels` to use it; levels fall into worlds of
// twelve in order (a shorter folder is one world).
std::vector<std::vector<CheckVerdict>> reviewLevels(const std::vector<ReviewedLevel>& levels,
                                                    const std::vector<DesignCheck>& checks);

// The checks of `checks` on a board that is not in a folder yet, as `generate` judges it: a
// world of its own for depth, compared with `others` for likeness; it teaches each family it
// uses when `teaches` is set.
std::vector<CheckVerdict> reviewCandidate(const ReviewedLevel& candidate,
                                          const std::vector<ReviewedLevel>& others,
                                          const std::vector<DesignCheck>& checks, bool teaches);

// "FAIL Level012.level: wall: ..." lines for the failing verdicts (all verdicts with
// `everything`); a level named in `awaiting` is marked "WAIT" instead of "FAIL". Counts the
// levels that failed a check and, apart, those of them that are awaited.
struct VerdictCounts {
    int failing = 0;
    int awaited = 0;
};
VerdictCounts reportVerdicts(const std::vector<ReviewedLevel>& levels,
                             const std::vector<std::vector<CheckVerdict>>& verdicts,
                             bool everything, const std::set<std::string>& awaiting,
                             std::string& out);

// The level files a design backlog names (one file name a line, '#' comments): levels that break
// a design check and wait for their remake.
std::set<std::string> designBacklog(const std::filesystem::path& file);

} // namespace leveltool
