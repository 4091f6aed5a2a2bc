// The search on the benchmark boards: states stored per second and memory per stored state on a
// two-die and a four-die board searched to a cap, and the time to solve a plain three-die board.
#include "leveldata/LevelFile.h"
#include "solver/Solver.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>

namespace pebblix {
namespace {

std::optional<LevelData> board(benchmark::State& state, const char* name) {
    LevelParseResult parsed =
        readLevelFile(std::filesystem::path(PEBBLIX_SOURCE_DIR) / "bench/solver/boards" / name);
    if (!parsed.ok()) {
        state.SkipWithError(parsed.error.c_str());
        return std::nullopt;
    }
    return std::move(*parsed.level);
}

void countStates(benchmark::State& state, const LevelData& level, const SolveLimits& limits) {
    std::size_t explored = 0;
    std::size_t stored = 0;
    std::size_t bytes = 0;
    std::optional<int> moves;
    for (auto _ : state) {
        const SolveResult result = solve(level, limits);
        explored += result.statesExplored;
        stored += result.statesStored;
        bytes += result.bytesHeld;
        moves = result.moves;
        benchmark::DoNotOptimize(result.moves);
    }
    state.counters["explored/s"] =
        benchmark::Counter(static_cast<double>(explored), benchmark::Counter::kIsRate);
    state.counters["stored/s"] =
        benchmark::Counter(static_cast<double>(stored), benchmark::Counter::kIsRate);
    // Everything the search holds at its end (keys, table, parents, queue) per state stored.
    state.counters["bytes/state"] = static_cast<double>(bytes) / static_cast<double>(stored);
    if (moves) state.counters["moves"] = *moves;
}

// Both boards have more goals than dice: never solved, so the search runs until the cap.
void searchToCap(benchmark::State& state, const char* name) {
    const auto level = board(state, name);
    if (!level) return;
    SolveLimits limits;
    limits.maxStates = static_cast<std::size_t>(state.range(0));
    countStates(state, *level, limits);
}

void BM_TwoDice(benchmark::State& state) { searchToCap(state, "TwoDice.level"); }
void BM_FourDice(benchmark::State& state) { searchToCap(state, "FourDice.level"); }

// A level designer's plain board: 5 x 5, three Normal dice, four holes, three goals; its best
// line is 17 moves. Solved whole: the time per iteration is the time to the proven optimum.
void BM_ThreeDicePlain(benchmark::State& state) {
    const auto level = board(state, "ThreeDicePlain.level");
    if (!level) return;
    countStates(state, *level, {});
}

BENCHMARK(BM_TwoDice)->Arg(1'000'000)->Arg(4'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FourDice)->Arg(1'000'000)->Arg(4'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThreeDicePlain)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pebblix
