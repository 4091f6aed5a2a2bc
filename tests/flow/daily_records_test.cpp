// The daily results file: streaks over skipped days and a clock set back, the better result
// kept, and a damaged file set aside, never written over.
#include "../support/ScratchFolder.h"

#include "flow/DailyRecords.h"

#include <gtest/gtest.h>

namespace flow {
namespace {

using pebblix::CalendarDay;

const CalendarDay MONDAY = *CalendarDay::fromDate(2027, 1, 4);

TEST(DailyRecords, StreakCountsSolvesOnTheirOwnDay) {
    struct Solve {
        int day;   // days after MONDAY
        int today; // the clock when it was solved
    };
    struct Case {
        const char* name;
        std::vector<Solve> solves;
        int today;
        int streak;
        int best;
    };
    const Case cases[] = {
        {"none", {}, 0, 0, 0},
        {"three in a row", {{0, 0}, {1, 1}, {2, 2}}, 2, 3, 3},
        {"today still open keeps yesterday's run", {{0, 0}, {1, 1}}, 2, 2, 2},
        {"a day skipped ends the run", {{0, 0}, {1, 1}, {3, 3}}, 3, 1, 2},
        {"two days idle and the run is gone", {{0, 0}, {1, 1}}, 3, 0, 2},
        {"a past day solved late fills no gap", {{0, 0}, {2, 2}, {1, 3}}, 2, 1, 1},
        // The clock set back: a day ahead of the clock stays recorded but makes no run now.
        {"clock set back", {{0, 0}, {1, 1}, {5, 5}}, 1, 2, 2},
        {"clock set back and a day solved again", {{0, 0}, {1, 1}, {2, 2}, {1, 1}}, 1, 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DailyRecords records;
        for (const auto& s : c.solves)
            records.solved(MONDAY.plusDays(s.day), 10, 0, MONDAY.plusDays(s.today));
        EXPECT_EQ(records.streak(MONDAY.plusDays(c.today)), c.streak);
        EXPECT_EQ(records.bestStreak(), c.best);
    }
}

TEST(DailyRecords, KeepsEachDaysBetterResultAcrossRunsAndGames) {
    testsupport::ScratchFolder folder;
    const auto file = folder / DailyRecords::FILE_NAME;
    {
        DailyRecords records(file);
        records.played(MONDAY);
        records.solved(MONDAY, 12, 2, MONDAY);
        records.solved(MONDAY, 14, 0, MONDAY); // more moves: not better
        records.solved(MONDAY, 12, 1, MONDAY); // fewer hints: better
    }
    // Two games on one folder: the second records another day after the first read the file.
    DailyRecords first(file);
    DailyRecords second(file);
    second.solved(MONDAY.plusDays(1), 9, 0, MONDAY.plusDays(1));
    first.played(MONDAY.plusDays(2));
    const DailyRecords again(file);
    EXPECT_EQ(again.result(MONDAY), (DailyRecords::Result{12, 1, true}));
    EXPECT_EQ(again.result(MONDAY.plusDays(1)), (DailyRecords::Result{9, 0, true}));
    EXPECT_EQ(again.result(MONDAY.plusDays(2)), (DailyRecords::Result{0, 0, false}));
    EXPECT_FALSE(again.result(MONDAY.plusDays(3)));
    EXPECT_EQ(folder.read(DailyRecords::FILE_NAME),
              "pebblix-daily 1\n2027-01-04 moves 12 hints 1 on-the-day 1\n"
              "2027-01-05 moves 9 hints 0 on-the-day 1\n2027-01-06 moves 0 hints 0 on-the-day 0\n");
}

TEST(DailyRecords, ADamagedFileIsSetAsideWithItsBytesKept) {
    const char* damaged[] = {
        "",
        "pebblix-daily 2\n2027-01-04 moves 9 hints 0 on-the-day 1\n",
        "pebblix-daily 1\n2027-02-30 moves 9 hints 0 on-the-day 1\n",
        "pebblix-daily 1\n2027-01-04 moves -3 hints 0 on-the-day 1\n",
        "pebblix-daily 1\n2027-01-04 moves 9 hints 0\n",
        "pebblix-daily 1\n2027-01-04 moves 9 hints 0 on-the-day 1 extra\n",
        "pebblix-daily 1\n2027-01-04 moves 9 hints 0 on-the-day 1\n"
        "2027-01-04 moves 8 hints 0 on-the-day 1\n",
    };
    for (const char* bytes : damaged) {
        SCOPED_TRACE(bytes);
        testsupport::ScratchFolder folder;
        folder.write(DailyRecords::FILE_NAME, bytes);
        DailyRecords records(folder / DailyRecords::FILE_NAME);
        EXPECT_FALSE(records.loadError().empty());
        ASSERT_TRUE(records.setAsideFile());
        EXPECT_EQ(engine::readWholeFile(*records.setAsideFile()), bytes);
        EXPECT_EQ(records.streak(MONDAY), 0);
        records.solved(MONDAY, 7, 0, MONDAY);
        EXPECT_EQ(DailyRecords(folder / DailyRecords::FILE_NAME).result(MONDAY)->moves, 7);
        EXPECT_EQ(engine::readWholeFile(*records.setAsideFile()), bytes);
    }
}

} // namespace
} // namespace flow
