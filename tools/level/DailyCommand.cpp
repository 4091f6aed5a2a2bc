// pebblix-level daily [YYYY-MM-DD]: the day's puzzle as a level file, its par and a best line,
// for content work and for trying the day out with `pebblix --level-file`.
#include "LevelTool.h"

#include "daily/DailyPuzzle.h"
#include "leveldata/LevelWriter.h"

#include <cstdio>
#include <fstream>

namespace leveltool {

int daily(const Args& args) {
    if (args.size() > 3 || (args.size() >= 2 && args[args.size() - 2] != "--out"))
        return fail("usage: pebblix-level daily [YYYY-MM-DD] [--out FILE]");
    std::optional<pebblix::CalendarDay> day = pebblix::CalendarDay::today();
    if (args.size() % 2 == 1) day = pebblix::CalendarDay::parse(args[0]);
    if (!day)
        return fail("daily: expected a date from 1970 on as YYYY-MM-DD, got '" + args[0] + "'");
    const pebblix::DailyPuzzle puzzle = pebblix::makeDailyPuzzle(*day);
    if (puzzle.par == 0) return fail("daily: no board found for " + day->text());
    std::string line;
    for (const auto& move : puzzle.line) line += " " + move;
    std::string text = pebblix::writeLevel(puzzle.level);
    text.insert(text.find('\n') + 1, "# The daily puzzle of " + day->spoken() + ": par " +
                                         std::to_string(puzzle.par) + "\n# line:" + line + "\n");
    if (args.size() >= 2) {
        std::ofstream out(args.back(), std::ios::binary);
        if (!(out << text)) return fail("daily: cannot write " + args.back());
    } else {
        std::fputs(text.c_str(), stdout);
    }
    return 0;
}

} // namespace leveltool
