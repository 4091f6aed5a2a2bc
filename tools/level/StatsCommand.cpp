// pebblix-level stats: how hard each level is, as the search sees it.
#include "EachLevel.h"
#include "design/LevelAnalysis.h"
#include "LevelTool.h"

#include "leveldata/LevelFile.h"
#include "solver/Solver.h"

#include <cmath>
#include <cstdio>

namespace leveltool {

using namespace pebblix::design;

namespace {
constexpr std::size_t STATS_STATE_LIMIT = 20'000'000;
}

// The difficulty column: the par, plus how hard the best lines are to find among everything the
// search had to look at (log2 of states explored per best line, a tenth per bit). The par leads;
// the second term orders levels of equal par by how few of their many paths solve them.
static double difficulty(const LevelStats& s) {
    if (!s.par) return 0;
    const double lines = std::max(1.0, s.optimalLines);
    const double spread = std::log2(std::max(1.0, static_cast<double>(s.statesExplored) / lines));
    return *s.par + 0.1 * std::max(0.0, spread);
}

int stats(const Args& args) {
    if (args.size() > 1) return fail("stats takes at most one folder");
    std::filesystem::path folder = args.empty() ? PEBBLIX_LEVELS_DIR : args[0];
    if (!std::filesystem::is_directory(folder)) return fail(folder.string() + ": not a folder");
    auto files = pebblix::listLevelFiles(folder);
    if (files.empty()) return fail(folder.string() + ": no level files");
    std::printf("%-10s %4s %10s %12s %6s %10s  %s\n", "level", "par", "explored", "best lines",
                "first", "difficulty", "name");
    struct Row {
        std::string line;
        bool failed = false;
    };
    auto rows = forEachLevel<Row>(files.size(), [&](std::size_t i) {
        Row row;
        auto parsed = pebblix::readLevelFile(files[i]);
        std::string name = files[i].stem().string();
        if (!parsed.ok()) {
            appendf(row.line, "%-10s %s\n", name.c_str(), parsed.error.c_str());
            row.failed = true;
            return row;
        }
        LevelStats s = levelStats(*parsed.level, STATS_STATE_LIMIT);
        if (!s.par) {
            appendf(row.line, "%-10s  none%s\n", name.c_str(), s.hitLimit ? " (search limit)" : "");
            row.failed = true;
            return row;
        }
        char lines[32];
        if (s.hitLimit)
            std::snprintf(lines, sizeof lines, "?");
        else if (s.optimalLines < 1e9)
            std::snprintf(lines, sizeof lines, "%s%.0f", s.linesNeedRefusedRolls ? ">=" : "",
                          s.optimalLines);
        else
            std::snprintf(lines, sizeof lines, "%.2g", s.optimalLines);
        appendf(row.line, "%-10s %4d %10zu %12s %6d %10.2f  %s\n", name.c_str(), *s.par,
                s.statesExplored, lines, s.optimalFirstMoves, difficulty(s),
                parsed.level->levelName.c_str());
        return row;
    });
    int failures = 0;
    for (const Row& row : rows) {
        std::fputs(row.line.c_str(), stdout);
        failures += row.failed ? 1 : 0;
    }
    return failures == 0 ? 0 : 1;
}

// Every special kind a level uses must earn its place: made plain, the par or the solvability
// changes.
int mechanics(const Args& args) {
    if (args.size() > 1) return fail("mechanics takes at most one folder");
    std::filesystem::path folder = args.empty() ? PEBBLIX_LEVELS_DIR : args[0];
    if (!std::filesystem::is_directory(folder)) return fail(folder.string() + ": not a folder");
    auto files = pebblix::listLevelFiles(folder);
    if (files.empty()) return fail(folder.string() + ": no level files");
    struct Verdict {
        std::string line;
        bool failed = false;
    };
    auto verdicts = forEachLevel<Verdict>(files.size(), [&](std::size_t i) {
        Verdict v;
        std::string name = files[i].filename().string();
        auto parsed = pebblix::readLevelFile(files[i]);
        if (!parsed.ok()) {
            appendf(v.line, "FAIL %s: %s\n", name.c_str(), parsed.error.c_str());
            v.failed = true;
            return v;
        }
        auto result = pebblix::solve(*parsed.level);
        if (!result.moves) {
            appendf(v.line, "FAIL %s: no par to compare with\n", name.c_str());
            v.failed = true;
            return v;
        }
        std::string line;
        bool ok = true;
        // The plain board keeps the par only if it has a line of exactly the par, so searching
        // that deep decides it; deeper lines or none at all both mean the kind is needed.
        pebblix::SolveLimits limits;
        limits.maxMoves = *result.moves;
        for (auto& variant : plainVariants(*parsed.level)) {
            auto plain = pebblix::solve(variant.level, limits);
            const bool unknown = !plain.error.empty() || (plain.hitLimit && !plain.moves &&
                                                          plain.statesStored >= limits.maxStates);
            std::string what = unknown       ? "?"
                               : plain.moves ? std::to_string(*plain.moves)
                                             : "more than " + std::to_string(*result.moves);
            line += " " + variant.kind + " plain: " + what + ";";
            if (unknown || (plain.moves && *plain.moves == *result.moves)) ok = false;
        }
        v.failed = !ok;
        appendf(v.line, "%s %s: par %d;%s\n", ok ? "ok  " : "FAIL", name.c_str(), *result.moves,
                line.c_str());
        return v;
    });
    int failures = 0;
    for (const Verdict& v : verdicts) {
        std::fputs(v.line.c_str(), stdout);
        failures += v.failed ? 1 : 0;
    }
    std::printf("%zu levels, %d where a special kind changes nothing\n", files.size(), failures);
    return failures == 0 ? 0 : 1;
}

} // namespace leveltool
