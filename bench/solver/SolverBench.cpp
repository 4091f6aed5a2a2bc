// States per second of the search on a two-die and a four-die board, each searched to a cap.
#include "leveldata/LevelParser.h"
#include "solver/Solver.h"

#include <benchmark/benchmark.h>

#include <string>

namespace pebblix {
namespace {

// Three goals for two dice: never solved, so the search runs until the state cap.
const char* const TWO_DICE = "pebblix-level 1\n"
                             "origin: -3 3\n"
                             "grid:\n"
                             "  o o o o o o o\n"
                             "  o ~ ~ o > o o\n"
                             "  o ~ 1 o o cw o\n"
                             "  o o o 2 o o o\n"
                             "  o ^ o o ~ ~ o\n"
                             "  o o ~^ o ~ 3 o\n"
                             "  o o o o o o o\n"
                             "end\n"
                             "die Normal at -3 -3\n"
                             "die Ice at 3 3\n";

const char* const FOUR_DICE = "pebblix-level 1\n"
                              "origin: -4 4\n"
                              "grid:\n"
                              "  o o o o o o o o o\n"
                              "  o ~ ~ o > o o % o\n"
                              "  o ~ 1 o o cw o o o\n"
                              "  o o o 2 o o o ~ o\n"
                              "  o ^ o o ~ ~ o ~ o\n"
                              "  o o ~^ o ~ 3 o o o\n"
                              "  o o o o o o ccw o o\n"
                              "  o 4 o < o o o 5 o\n"
                              "  o o o o o o o o 6\n"
                              "end\n"
                              "die Normal at -4 -4\n"
                              "die Ice at 4 4\n"
                              "die Gear at -4 4\n"
                              "die Air at 4 -3\n";

void searchToCap(benchmark::State& state, const char* text) {
    const LevelParseResult parsed = parseLevel(text, "bench.level");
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

void BM_TwoDice(benchmark::State& state) { searchToCap(state, TWO_DICE); }
void BM_FourDice(benchmark::State& state) { searchToCap(state, FOUR_DICE); }

BENCHMARK(BM_TwoDice)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FourDice)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pebblix
