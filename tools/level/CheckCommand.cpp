// pebblix-level check: every level in a folder parses, has its board centred, is solvable, has
// its par right, and passes the design checks.
#include "DesignReview.h"
#include "EachLevel.h"
#include "LevelTool.h"

#include "leveldata/LevelFile.h"
#include "solver/Solver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

namespace leveltool {

namespace {

// The middle of the tiles' extent when it lies more than half a cell from the origin, which the
// intro turns the level about: an off-centre board swings out of the picture as it spins.
std::optional<std::pair<double, double>> offCentreBy(const pebblix::LevelData& level) {
    // A level with no tiles has no middle to judge and passes here. The return also has to come
    // before tiles[0] is read.
    if (level.tiles.empty()) return std::nullopt;
    // The extent starts from the first tile and not from zero, otherwise a board lying wholly to
    // one side would be stretched to take in the origin.
    int minX = level.tiles[0].x, maxX = minX, minZ = level.tiles[0].z, maxZ = minZ;
    for (const auto& tile : level.tiles) {
        minX = std::min(minX, tile.x), maxX = std::max(maxX, tile.x);
        minZ = std::min(minZ, tile.z), maxZ = std::max(maxZ, tile.z);
    }
    // Dividing by 2.0 keeps the half cell. Tiles from -1 to 2 have their middle at 0.5, which is
    // accepted, as a board of even width cannot be centred any closer. Tiles from 0 to 3 give 1.5
    // and are reported.
    double x = (minX + maxX) / 2.0, z = (minZ + maxZ) / 2.0;
    if (std::abs(x) <= 0.5 && std::abs(z) <= 0.5) return std::nullopt;
    return std::pair{x, z};
}

} // namespace

// Works in two stages: each level is parsed, checked for its centre and solved, and only if all of
// them come through is the folder's design reviewed. Returns 0 when all is well, 1 for a failing
// level or an enforced design breach, and GAVE_UP when the only trouble is a search that did not
// finish. Bad arguments end through fail() before any level is read.
int check(const Args& args) {
    pebblix::SolveLimits limits;
    std::string folderArg;
    std::string designMode = "enforce";
    std::optional<std::filesystem::path> backlog;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--design") {
            if (i + 1 >= args.size()) return fail("--design needs enforce, report or off");
            // Advancing i consumes the value, so the loop does not take it for the folder on its
            // next turn.
            designMode = args[++i];
            if (designMode != "enforce" && designMode != "report" && designMode != "off")
                return fail("--design: '" + designMode + "' is not enforce, report or off");
        } else if (a == "--backlog") {
            if (i + 1 >= args.size()) return fail("--backlog needs a file");
            backlog = args[++i];
            if (!std::filesystem::is_regular_file(*backlog))
                return fail("--backlog: " + backlog->string() + " is not a file");
        } else if (a == "--max-states" || a == "--max-seconds") {
            if (i + 1 >= args.size()) return fail(a + " needs a number");
            const std::string& value = args[++i];
            if (!parseLimit(a, value, limits)) return fail(a + ": '" + value + "' is not a limit");
        } else if (a.starts_with("--")) {
            // This comes after the known options, so a mistyped one is refused instead of being
            // taken for a folder name.
            return fail("check: unknown option '" + a + "'");
        } else if (folderArg.empty()) {
            folderArg = a;
        } else {
            return fail("check takes at most one folder");
        }
    }
    std::filesystem::path folder = folderArg.empty() ? PEBBLIX_LEVELS_DIR : folderArg;
    if (!std::filesystem::is_directory(folder)) return fail(folder.string() + ": not a folder");
    auto files = pebblix::listLevelFiles(folder);
    // An empty folder is an error, so that a wrong path cannot pass as a run with nothing failing.
    if (files.empty()) return fail(folder.string() + ": no level files");

    // The outcome of one level with the text to print for it. At most one of the two flags is set:
    // failed is a judgement on the level, gaveUp only says the search ran out.
    struct Verdict {
        std::string line;
        bool failed = false;
        bool gaveUp = false;
    };
    // The lambda fills a Verdict of its own and prints nothing. The lines are written out together
    // once every level is done.
    auto verdicts = forEachLevel<Verdict>(files.size(), [&](std::size_t i) {
        Verdict v;
        std::string name = files[i].filename().string();
        auto parsed = pebblix::readLevelFile(files[i]);
        if (!parsed.ok()) {
            appendf(v.line, "FAIL %s: %s\n", name.c_str(), parsed.error.c_str());
            v.failed = true;
            return v;
        }
        // An off-centre level returns before the solver runs, so its par is not looked at until
        // the board is centred.
        if (auto offCentre = offCentreBy(*parsed.level)) {
            appendf(v.line,
                    "FAIL %s: the board's centre is at (%g, %g), more than half a cell from the "
                    "origin; move its origin: and dice so the middle of its tiles is at 0 0\n",
                    name.c_str(), offCentre->first, offCentre->second);
            v.failed = true;
            return v;
        }
        pebblix::SolveResult result = pebblix::solve(*parsed.level, limits);
        int par = parsed.level->idealMoveNumber;
        // The order of these tests matters. An unproven result must be caught before the one
        // without moves, or a search cut short could be reported as an unsolvable level. The moves
        // are read only once they are known to exist.
        if (!result.error.empty()) {
            appendf(v.line, "FAIL %s: %s\n", name.c_str(), result.error.c_str());
            v.failed = true;
        } else if (!result.proven) {
            // Not a verdict on the level: the search could not finish.
            appendf(v.line, "FAIL %s: gave up at %s after %zu states; par %d is not proven\n",
                    name.c_str(), pebblix::describeStop(result.stoppedBy, limits).c_str(),
                    result.statesStored, par);
            v.gaveUp = true;
        } else if (!result.moves) {
            appendf(v.line, "FAIL %s: unsolvable (every reachable position was searched)\n",
                    name.c_str());
            v.failed = true;
        } else if (*result.moves != par) {
            // The par must equal the optimum exactly: with an optimum of 4, a par of 5 fails just
            // as a par of 3 does.
            appendf(v.line, "FAIL %s: idealMoveNumber is %d but the optimum is %d\n", name.c_str(),
                    par, *result.moves);
            v.failed = true;
        } else {
            appendf(v.line, "ok   %s: par %d\n", name.c_str(), par);
        }
        return v;
    });
    int failures = 0;
    int gaveUp = 0;
    for (const Verdict& v : verdicts) {
        std::fputs(v.line.c_str(), stdout);
        failures += v.failed ? 1 : 0;
        gaveUp += v.gaveUp ? 1 : 0;
    }
    std::printf("%zu levels, %d failing, %d gave up\n", files.size(), failures, gaveUp);
    // The design is reviewed only when every level is solved with its par confirmed, so a design
    // verdict never stands beside an unsettled level.
    if (failures == 0 && gaveUp == 0 && designMode != "off") {
        const ReviewedFolder reviewed = reviewFolder(folder);
        const std::vector<DesignCheck> checks(std::begin(ALL_DESIGN_CHECKS),
                                              std::end(ALL_DESIGN_CHECKS));
        // Levels in the backlog are reported, awaiting their remake; any other level that
        // breaks a check fails.
        const auto awaiting = backlog ? designBacklog(*backlog) : std::set<std::string>{};
        std::string out;
        const auto design = reviewLevels(reviewed.levels, checks);
        const VerdictCounts counts = reportVerdicts(reviewed.levels, design, false, awaiting, out);
        std::fputs(out.c_str(), stdout);
        const bool enforced = designMode == "enforce";
        // counts.failing includes the levels in the backlog. With 5 failing and 2 of them awaited,
        // 3 are breaking, and only those can make the command fail, though the line below prints
        // all 5.
        const int breaking = counts.failing - counts.awaited;
        std::printf("%zu levels, %d breaking a design check%s", reviewed.levels.size(),
                    counts.failing,
                    enforced || counts.failing == 0 ? "" : " (reported, not enforced)");
        if (counts.awaited > 0)
            std::printf(", %d of them in the backlog awaiting a remake", counts.awaited);
        std::printf("\n");
        // design[i] holds the verdicts for reviewed.levels[i]. A backlog level that passes all its
        // checks gets a note, which leaves the exit code as it is.
        for (std::size_t i = 0; i < reviewed.levels.size(); ++i)
            if (awaiting.count(reviewed.levels[i].name) &&
                std::all_of(design[i].begin(), design[i].end(),
                            [](const CheckVerdict& v) { return v.passed; }))
                std::printf("note: %s passes every design check; take it off the backlog\n",
                            reviewed.levels[i].name.c_str());
        if (enforced && breaking > 0) return 1;
    }
    // A failing level outranks an unfinished search: with one of each the result is 1, not
    // GAVE_UP.
    if (failures > 0) return 1;
    return gaveUp > 0 ? GAVE_UP : 0;
}

} // namespace leveltool
