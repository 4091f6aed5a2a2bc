// The day's puzzle: dates counted the same everywhere, the same board for the same date, and
// every board proven and passing the design checks, harder as the week goes on.
#include "daily/DailyPuzzle.h"
#include "design/DesignChecks.h"
#include "leveldata/LevelWriter.h"
#include "solver/Solver.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace pebblix {
namespace {

TEST(CalendarDay, CountsDaysAndWeekdaysAcrossMonthsLeapYearsAndCenturies) {
    struct Case {
        const char* text;
        int dayNumber;
        int weekday;
        const char* spoken;
    };
    const Case cases[] = {
        {"1970-01-01", 0, 3, "Thu 1 Jan 1970"},     {"2000-02-29", 11016, 1, "Tue 29 Feb 2000"},
        {"2000-03-01", 11017, 2, "Wed 1 Mar 2000"}, {"2026-12-31", 20818, 3, "Thu 31 Dec 2026"},
        {"2027-01-04", 20822, 0, "Mon 4 Jan 2027"}, {"2100-03-01", 47541, 0, "Mon 1 Mar 2100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto day = CalendarDay::parse(c.text);
        ASSERT_TRUE(day);
        EXPECT_EQ(day->dayNumber(), c.dayNumber);
        EXPECT_EQ(day->weekday(), c.weekday);
        EXPECT_EQ(day->text(), c.text);
        EXPECT_EQ(day->spoken(), c.spoken);
        EXPECT_EQ(CalendarDay::fromDayNumber(c.dayNumber), *day);
    }
}

TEST(CalendarDay, RefusesWhatIsNoDate) {
    for (const char* text : {"2027-02-29", "2100-02-29", "2027-04-31", "2027-13-01", "2027-00-10",
                             "2027-1-04", "2027-01-04x", "1969-12-31", "", "year-01-01"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(CalendarDay::parse(text));
    }
    EXPECT_TRUE(CalendarDay::parse("2028-02-29")); // a leap year
}

// One week, Monday to Sunday: each day's board proven at its par, within its weekday's range,
// passing every check a single board can take, and made again the same from the same date.
TEST(DailyPuzzle, AWeekOfBoardsIsProvenCheckedAndRepeatable) {
    const auto monday = *CalendarDay::fromDate(2027, 3, 1);
    ASSERT_EQ(monday.weekday(), 0);
    for (int i = 0; i < 7; ++i) {
        const auto day = monday.plusDays(i);
        SCOPED_TRACE(day.text());
        const DailyPuzzle puzzle = makeDailyPuzzle(day);
        const DailyRecipe& recipe = dailyRecipe(i);
        ASSERT_GT(puzzle.par, 0);
        EXPECT_GE(puzzle.par, recipe.parLow);
        EXPECT_LE(puzzle.par, recipe.parHigh);
        EXPECT_EQ(puzzle.level.idealMoveNumber, puzzle.par);

        const auto solved = solve(puzzle.level);
        ASSERT_TRUE(solved.proven);
        EXPECT_EQ(solved.moves, puzzle.par);

        const design::ReviewedLevel reviewed{"daily", puzzle.level, puzzle.par, ""};
        EXPECT_TRUE(design::checkWalls(reviewed, {}).passed);
        EXPECT_TRUE(design::checkProps(reviewed).passed);
        EXPECT_TRUE(design::checkCooperation(reviewed).passed);
        EXPECT_TRUE(design::checkStillStart(reviewed).passed);
        EXPECT_FALSE(design::familiesOf(puzzle.level).empty()) << "a plain board";

        const DailyPuzzle again = makeDailyPuzzle(day);
        EXPECT_EQ(writeLevel(again.level), writeLevel(puzzle.level));
        EXPECT_EQ(again.par, puzzle.par);
    }
}

TEST(DailyPuzzle, TheWeekGrowsFromGentleToDeep) {
    for (int weekday = 1; weekday < 7; ++weekday) {
        const DailyRecipe& before = dailyRecipe(weekday - 1);
        const DailyRecipe& recipe = dailyRecipe(weekday);
        EXPECT_GE(recipe.parLow, before.parLow) << weekday;
        EXPECT_GE(recipe.parHigh, before.parHigh) << weekday;
        EXPECT_GE(recipe.width * recipe.height, before.width * before.height) << weekday;
    }
    EXPECT_GT(dailyRecipe(6).parLow, dailyRecipe(0).parHigh);
}

// Every player's board for these days, as first made: a change to the generator that moves
// them gives the players of one day different puzzles, so it must be a deliberate one.
TEST(DailyPuzzle, KnownDaysKeepTheirBoards) {
    struct Case {
        const char* day;
        int par;
        std::uint64_t textHash;
    };
    const Case cases[] = {
        {"2027-01-04", 8, 134300609978275156ULL},
        {"2027-01-10", 15, 3086146221045731637ULL},
        {"2027-07-21", 7, 12641288391329018393ULL},
    };
    for (const auto& c : cases) {
        const DailyPuzzle puzzle = makeDailyPuzzle(*CalendarDay::parse(c.day));
        const std::string text = writeLevel(puzzle.level);
        std::uint64_t hash = 1469598103934665603ULL;
        for (unsigned char ch : text) hash = (hash ^ ch) * 1099511628211ULL;
        EXPECT_EQ(puzzle.par, c.par) << c.day;
        EXPECT_EQ(hash, c.textHash) << c.day << "\n" << text;
    }
}

} // namespace
} // namespace pebblix
