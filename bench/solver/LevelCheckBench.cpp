// Time to re-solve every shipped level, as `pebblix-level check content/levels` does.
#include "leveldata/LevelFile.h"
#include "solver/Solver.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

namespace pebblix {
namespace {

// Levels are read and parsed before the timed loop, so an iteration measures solving the whole set
// and no file access. One unreadable file skips the benchmark.
void BM_CheckShippedLevels(benchmark::State& state) {
    std::vector<LevelData> levels;
    for (const auto& file :
         listLevelFiles(std::filesystem::path(PEBBLIX_SOURCE_DIR) / "content/levels")) {
        LevelParseResult parsed = readLevelFile(file);
        if (!parsed.ok()) {
            state.SkipWithError(parsed.error.c_str());
            return;
        }
        levels.push_back(std::move(*parsed.level));
    }
    std::size_t stored = 0;
    for (auto _ : state) {
        for (const LevelData& level : levels) {
            const SolveResult result = solve(level);
            if (result.moves != level.idealMoveNumber) {
                // Leaving the timed loop early is allowed here because the error has been set
                // first.
                state.SkipWithError("a shipped level's par differs from the optimum");
                return;
            }
            stored += result.statesStored;
        }
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    // The total spans all iterations and is divided by elapsed time: 3 passes storing 1,000 states
    // each in 2 seconds show 1,500.
    state.counters["stored/s"] =
        benchmark::Counter(static_cast<double>(stored), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_CheckShippedLevels)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pebblix
