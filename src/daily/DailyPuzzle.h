// The day's puzzle: one level for each calendar day, the same for every player, made from the
// date alone, proven by the solver and passing the design checks.
#pragma once

#include "daily/CalendarDay.h"
#include "leveldata/LevelData.h"

#include <string>
#include <vector>

namespace pebblix {

// How hard a weekday's puzzle is: Monday's small and plain, Sunday's large and deep.
struct DailyRecipe {
    int width = 5;
    int height = 5;
    int dice = 1;
    int families = 1; // special tile families on the board
    int parLow = 5;
    int parHigh = 9;
};
const DailyRecipe& dailyRecipe(int weekday);

struct DailyPuzzle {
    CalendarDay day;
    LevelData level;
    int par = 0;                   // proven fewest moves
    std::vector<std::string> line; // a best line, as play tokens
    int boardsTried = 0;           // boards judged before this one, for the benchmark
};

DailyPuzzle makeDailyPuzzle(CalendarDay day);

} // namespace pebblix
