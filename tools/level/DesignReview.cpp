// Runs the design checks over a folder, a search per core, and words the report.
#include "DesignReview.h"

#include "EachLevel.h"

#include "leveldata/LevelFile.h"
#include "solver/Solver.h"

#include <algorithm>
#include <fstream>

namespace leveltool {

// Loads and solves the files in parallel, then sorts the outcomes into levels and errors on the
// calling thread, so both lists keep the order of the files.
ReviewedFolder reviewFolder(const std::filesystem::path& folder) {
    ReviewedFolder reviewed;
    const auto files = pebblix::listLevelFiles(folder);
    // Each job fills one of the two: a level, or the error that kept it out.
    struct Loaded {
        std::optional<ReviewedLevel> level;
        std::string error;
    };
    auto loaded = forEachLevel<Loaded>(files.size(), [&](std::size_t i) {
        Loaded l;
        const std::string name = files[i].filename().string();
        auto parsed = pebblix::readLevelFile(files[i]);
        if (!parsed.ok()) return l.error = parsed.error, l;
        pebblix::SolveLimits limits;
        limits.maxStates = designLimits::CHECK_STATE_LIMIT * 5;
        auto solved = pebblix::solve(*parsed.level, limits);
        // No moves can mean an unsolvable board or a search that ran into the state limit; either
        // way there is no par for the checks to work from.
        if (!solved.moves) return l.error = name + ": no par to review", l;
        l.level = ReviewedLevel{name, *parsed.level, *solved.moves, topComment(files[i])};
        return l;
    });
    for (auto& l : loaded) {
        if (l.level)
            reviewed.levels.push_back(std::move(*l.level));
        else
            reviewed.errors.push_back(l.error);
    }
    return reviewed;
}

// Works in three passes: first uses of tile families, then depth figures, then the checks. The
// last pass runs in parallel and only reads what the first two finished.
std::vector<std::vector<CheckVerdict>> reviewLevels(const std::vector<ReviewedLevel>& levels,
                                                    const std::vector<DesignCheck>& checks) {
    const bool wantsDepth =
        std::find(checks.begin(), checks.end(), DesignCheck::Depth) != checks.end();
    std::vector<std::set<std::string>> teaches(levels.size());
    std::set<std::string> seen;
    // This pass stays sequential because the answer depends on all earlier levels: if levels 0 and
    // 3 both use a family, only teaches[0] gets it.
    for (std::size_t i = 0; i < levels.size(); ++i)
        for (const auto& family : familiesOf(levels[i].level))
            if (seen.insert(family).second) teaches[i].insert(family);

    // Stays empty unless Depth is asked for; the Depth case below is the only reader and is
    // reached under the same condition. Computing the figures once up front spares each level from
    // working out its whole world again.
    std::vector<DepthFigures> depth;
    if (wantsDepth)
        depth = forEachLevel<DepthFigures>(levels.size(),
                                           [&](std::size_t i) { return depthOf(levels[i]); });

    return forEachLevel<std::vector<CheckVerdict>>(levels.size(), [&](std::size_t i) {
        std::vector<CheckVerdict> verdicts;
        for (const DesignCheck check : checks) {
            switch (check) {
            case DesignCheck::Wall:
                verdicts.push_back(checkWalls(levels[i], teaches[i]));
                break;
            case DesignCheck::Prop:
                verdicts.push_back(checkProps(levels[i]));
                break;
            case DesignCheck::Cooperation:
                verdicts.push_back(checkCooperation(levels[i]));
                break;
            case DesignCheck::Depth: {
                // Integer division rounds down to the start of the world. With 30 levels, i = 29
                // gives first = 24 and last = min(30, 36) = 30, so the world holds six levels and
                // this one is number 5 in it.
                const std::size_t first = i / LEVELS_PER_WORLD * LEVELS_PER_WORLD;
                const std::size_t last = std::min(levels.size(), first + LEVELS_PER_WORLD);
                const std::vector<DepthFigures> world(
                    depth.begin() + static_cast<std::ptrdiff_t>(first),
                    depth.begin() + static_cast<std::ptrdiff_t>(last));
                verdicts.push_back(checkDepth(world, i - first));
                break;
            }
            case DesignCheck::Likeness:
                // Takes the whole list and the level's own index, as likeness is judged against
                // the other boards of the folder.
                verdicts.push_back(checkLikeness(levels, i));
                break;
            case DesignCheck::StillStart:
                verdicts.push_back(checkStillStart(levels[i]));
                break;
            }
        }
        return verdicts;
    });
}

// Runs on the calling thread and returns one verdict per entry of checks, in that order.
std::vector<CheckVerdict> reviewCandidate(const ReviewedLevel& candidate,
                                          const std::vector<ReviewedLevel>& others,
                                          const std::vector<DesignCheck>& checks, bool teaches) {
    std::vector<CheckVerdict> verdicts;
    for (const DesignCheck check : checks) {
        switch (check) {
        case DesignCheck::Wall:
            verdicts.push_back(checkWalls(candidate, teaches ? familiesOf(candidate.level)
                                                             : std::set<std::string>{}));
            break;
        case DesignCheck::Prop:
            verdicts.push_back(checkProps(candidate));
            break;
        case DesignCheck::Cooperation:
            verdicts.push_back(checkCooperation(candidate));
            break;
        case DesignCheck::Depth:
            // The candidate is the only member of its world, hence index 0.
            verdicts.push_back(checkDepth({depthOf(candidate)}, 0));
            break;
        case DesignCheck::Likeness: {
            // The check wants one list and an index into it, so the candidate goes last in a copy
            // and others stays unchanged.
            std::vector<ReviewedLevel> all = others;
            all.push_back(candidate);
            verdicts.push_back(checkLikeness(all, all.size() - 1));
            break;
        }
        case DesignCheck::StillStart:
            verdicts.push_back(checkStillStart(candidate));
            break;
        }
    }
    return verdicts;
}

// Needs an entry in verdicts for each level, at the same index. Lines are appended to out, so text
// already there is kept.
VerdictCounts reportVerdicts(const std::vector<ReviewedLevel>& levels,
                             const std::vector<std::vector<CheckVerdict>>& verdicts,
                             bool everything, const std::set<std::string>& awaiting,
                             std::string& out) {
    VerdictCounts counts;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const bool awaited = awaiting.count(levels[i].name) > 0;
        bool failed = false;
        for (const auto& v : verdicts[i]) {
            if (v.passed && !everything) continue;
            failed = failed || !v.passed;
            appendf(out, "%s %s: %s: %s\n",
                    v.passed  ? "ok  "
                    : awaited ? "WAIT"
                              : "FAIL",
                    levels[i].name.c_str(), designCheckName(v.check), v.figures.c_str());
        }
        // A level counts once however many checks it fails. Awaited levels are part of failing
        // too: 3 failing with 1 awaited leaves 2 that nobody expected.
        counts.failing += failed ? 1 : 0;
        counts.awaited += failed && awaited ? 1 : 0;
    }
    return counts;
}

// A file that cannot be opened yields an empty set, the same as a backlog with no entries.
std::set<std::string> designBacklog(const std::filesystem::path& file) {
    std::set<std::string> names;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const auto start = line.find_first_not_of(" \t");
        // A '#' starts a comment only as the first character after the indent; later in a line it
        // belongs to the name.
        if (start == std::string::npos || line[start] == '#') continue;
        // The carriage return is trimmed as well, since a name from a file with Windows line ends
        // would otherwise never equal a level's file name.
        const auto end = line.find_last_not_of(" \t\r");
        names.insert(line.substr(start, end - start + 1));
    }
    return names;
}

} // namespace leveltool
