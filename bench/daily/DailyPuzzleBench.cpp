// How long a day's puzzle takes to make on one core: each weekday's recipe, on the first week
// of 2027 and a week later in the year.
#include "daily/DailyPuzzle.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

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

namespace {

// Every day of 2027: the slowest day is what a player may wait for.
void BM_DailyYear(benchmark::State& state) {
    const auto first = *pebblix::CalendarDay::fromDate(2027, 1, 1);
    for (auto _ : state) {
        double slowest = 0;
        int boards = 0;
        for (int i = 0; i < 365; ++i) {
            const auto start = std::chrono::steady_clock::now();
            const auto puzzle = pebblix::makeDailyPuzzle(first.plusDays(i));
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            slowest = std::max(slowest, took.count());
            boards = std::max(boards, puzzle.boardsTried);
            if (puzzle.par == 0)
                state.SkipWithError(("no board for " + first.plusDays(i).text()).c_str());
        }
        state.counters["slowest_day_s"] = slowest;
        state.counters["most_boards"] = boards;
    }
}
BENCHMARK(BM_DailyYear)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
