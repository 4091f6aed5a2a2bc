// A calendar day (UTC) as the daily puzzle counts them: whole days since 1 January 1970.
#pragma once

#include <optional>
#include <string>

namespace pebblix {

class CalendarDay {
public:
    constexpr CalendarDay() = default;
    static CalendarDay fromDayNumber(int dayNumber) { return CalendarDay(dayNumber); }
    // A real date of the Gregorian calendar; empty for 2027-02-30 and the like.
    static std::optional<CalendarDay> fromDate(int year, int month, int day);
    // "YYYY-MM-DD"; empty for anything else.
    static std::optional<CalendarDay> parse(const std::string& text);
    // Today by the system clock, in UTC.
    static CalendarDay today();

    int dayNumber() const { return dayNumber_; }
    int year() const;
    int month() const;        // 1 to 12
    int day() const;          // 1 to 31
    int weekday() const;      // 0 Monday to 6 Sunday
    std::string text() const; // "2027-01-04"
    // "Mon 4 Jan 2027": the date as a player reads it.
    std::string spoken() const;

    CalendarDay plusDays(int days) const { return CalendarDay(dayNumber_ + days); }
    friend auto operator<=>(const CalendarDay&, const CalendarDay&) = default;

private:
    constexpr explicit CalendarDay(int dayNumber) : dayNumber_(dayNumber) {}
    int dayNumber_ = 0;
};

} // namespace pebblix
