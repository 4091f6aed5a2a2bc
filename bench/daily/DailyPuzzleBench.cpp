// How long a day's puzzle takes to make on one core: each weekday's recipe, on the first week
// of 2027 and a week later in the year.
#include "daily/DailyPuzzle.h"

#include <benchmark/benchmark.h>

namespace {

void BM_DailyPuzzle(benchmark::State& state) {
    const auto day =
        pebblix::CalendarDay::fromDate(2027, 1, 4)->plusDays(static_cast<int>(state.range(0)));
    int boards = 0;
    for (auto _ : state) {
        auto puzzle = pebblix::makeDailyPuzzle(day);
        boards = puzzle.boardsTried;
        benchmark::DoNotOptimize(puzzle.par);
        state.counters["par"] = puzzle.par;
    }
    state.counters["boards"] = boards;
    state.SetLabel(day.spoken());
}
BENCHMARK(BM_DailyPuzzle)
    ->DenseRange(0, 6)
    ->Arg(200)
    ->Arg(201)
    ->Arg(202)
    ->Arg(203)
    ->Arg(204)
    ->Arg(205)
    ->Arg(206)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
