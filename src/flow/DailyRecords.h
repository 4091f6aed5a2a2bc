// DailyRecords: the player's daily puzzle results and streak, in a file of their own
// ("pebblix_daily.txt" beside the save).
//
// One line a day played: the day, the fewest moves it was solved in (0 while unsolved), the
// hints used on that solve, and whether it was solved on the day itself:
//   pebblix-daily 1
//   2027-01-04 moves 9 hints 0 on-the-day 1
// Only solves on their own day make a streak; a past day played from the calendar keeps its
// result but not the streak. Each write reads the file first and keeps the better result of
// each day, so two games on one folder lose nothing, and writes atomically under the folder's
// lock. A file that cannot be read is set aside (".bak", ".bak.1"...) with a message, never
// overwritten; when it cannot be moved, nothing is written over it.
#pragma once

#include "daily/CalendarDay.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace flow {

class DailyRecords {
public:
    static constexpr const char* FILE_NAME = "pebblix_daily.txt";
    static constexpr int FORMAT_VERSION = 1;
    // A century of days is far below this; a larger file is refused unread.
    static constexpr std::size_t MAX_FILE_BYTES = 4 << 20;

    struct Result {
        int moves = 0; // 0: played, not solved
        int hints = 0;
        bool onTheDay = false;
        friend bool operator==(const Result&, const Result&) = default;
    };

    // Records in memory only (tests, runs that must leave the player's files be).
    DailyRecords() = default;
    // Records backed by `file`, read now when it exists.
    explicit DailyRecords(std::filesystem::path file);

    std::optional<Result> result(pebblix::CalendarDay day) const;
    // A day was opened: it shows as played in the calendar.
    void played(pebblix::CalendarDay day);
    // A solve of `day` in `moves` with `hints` hints, on `today`; kept when it beats the day's
    // result (fewer moves, then fewer hints, then on the day). Writes the file.
    void solved(pebblix::CalendarDay day, int moves, int hints, pebblix::CalendarDay today);

    // Days in a row solved on the day, ending today, or yesterday while today is still open.
    int streak(pebblix::CalendarDay today) const;
    // The longest such run ever.
    int bestStreak() const;

    // What went wrong reading or writing, for tests and messages; empty when all is well.
    const std::string& loadError() const { return loadError_; }
    const std::string& saveError() const { return saveError_; }
    const std::optional<std::filesystem::path>& setAsideFile() const { return setAside_; }

    using Days = std::map<int, Result>; // by day number, so the file lists days in order
    static std::string format(const Days& days);
    static std::optional<Days> parse(const std::string& text, std::string* error = nullptr);

private:
    static bool better(const Result& a, const Result& b);
    void merge(const Days& other);
    void save();

    std::filesystem::path file_;
    Days days_;
    std::string loadError_;
    std::string saveError_;
    std::optional<std::filesystem::path> setAside_;
    bool saveBlocked_ = false;
};

} // namespace flow
