// States per second of the search on a two-die and a four-die board, each searched to a cap.
#include "leveldata/LevelFile.h"
#include "solver/Solver.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace pebblix {
namespace {

// Both boards have more goals than dice: never solved, so the search runs until the cap.
void searchToCap(benchmark::State& state, const char* board) {
    const LevelParseResult parsed =
        readLevelFile(std::filesystem::path(PEBBLIX_SOURCE_DIR) / "bench/solver/boards" / board);
    if (!parsed.ok()) {
        state.SkipWithError(parsed.error.c_str());
        return;
    }
    SolveLimits limits;
    limits.maxStates = static_cast<std::size_t>(state.range(0));
    std::size_t explored = 0;
    std::size_t stored = 0;
    for (auto _ : state) {
        const SolveResult result = solve(*parsed.level, limits);
        explored += result.statesExplored;
        stored += result.statesStored;
        benchmark::DoNotOptimize(result.moves);
    }
    state.counters["explored/s"] =
        benchmark::Counter(static_cast<double>(explored), benchmark::Counter::kIsRate);
    state.counters["stored/s"] =
        benchmark::Counter(static_cast<double>(stored), benchmark::Counter::kIsRate);
}

void BM_TwoDice(benchmark::State& state) { searchToCap(state, "TwoDice.level"); }
void BM_FourDice(benchmark::State& state) { searchToCap(state, "FourDice.level"); }

BENCHMARK(BM_TwoDice)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FourDice)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pebblix
