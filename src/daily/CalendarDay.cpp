// Days and dates convert with whole-number arithmetic on 400-year eras of the Gregorian
// calendar, so every build counts the same days.
#include "daily/CalendarDay.h"

#include <chrono>
#include <cstdio>

namespace pebblix {
namespace {

struct Date {
    int year;
    int month;
    int day;
};

// The era arithmetic counts years from March, so that the leap day ends a year.
int daysFromDate(Date d) {
    // January and February belong to the year before, so 2027-01-04 has y = 2026.
    const int y = d.year - (d.month <= 2 ? 1 : 0);
    // Division rounds toward zero, so a negative y is shifted first; this keeps yearOfEra within 0
    // to 399.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    // March is month 0, and (153 * m + 2) / 5 gives the days before month m: 31 for April, 61 for
    // May.
    const int dayOfYear = (153 * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // The constant makes 1970-01-01 day 0: era 4 gives 584388, dayOfEra is 135080, and they sum to
    // 719468.
    return era * 146097 + dayOfEra - 719468;
}

Date dateFromDays(int days) {
    const int z = days + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int dayOfEra = z - era * 146097;
    // The corrections take out leap days before dividing: day 1460, a 29 February, gives 1459 /
    // 365 = 3, where a plain division would give 4.
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula: dayOfYear 31 gives 157 / 153 = 1, which is April, and day 1.
    const int mp = (5 * dayOfYear + 2) / 153;
    const int day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const int month = mp < 10 ? mp + 3 : mp - 9;
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

constexpr const char* WEEKDAYS[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr const char* MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace

std::optional<CalendarDay> CalendarDay::fromDate(int year, int month, int day) {
    if (year < 1970 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    // An overlong day spills into the next month, as 2027-02-30 becomes 2 March, so comparing
    // months is enough to catch it.
    const CalendarDay found(daysFromDate({year, month, day}));
    if (found.month() != month) return std::nullopt; // the 31st of a shorter month
    return found;
}

std::optional<CalendarDay> CalendarDay::parse(const std::string& text) {
    int year = 0, month = 0, day = 0, used = 0;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // %n stores the characters read without adding to the count of 3; "2027-01-4x" stops at 9 and
    // is refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &year, &month, &day, &used) != 3 || used != 10)
        return std::nullopt;
    return fromDate(year, month, day);
}

CalendarDay CalendarDay::today() {
    // Flooring, unlike truncation, also picks the right day for times before 1970.
    const auto now = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    return CalendarDay(static_cast<int>(now.time_since_epoch().count()));
}

int CalendarDay::year() const { return dateFromDays(dayNumber_).year; }
int CalendarDay::month() const { return dateFromDays(dayNumber_).month; }
int CalendarDay::day() const { return dateFromDays(dayNumber_).day; }
// 1 January 1970 was a Thursday.
int CalendarDay::weekday() const { return ((dayNumber_ + 3) % 7 + 7) % 7; }

std::string CalendarDay::text() const {
    const Date d = dateFromDays(dayNumber_);
    char out[16];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d", d.year, d.month, d.day);
    return out;
}

std::string CalendarDay::spoken() const {
    const Date d = dateFromDays(dayNumber_);
    char out[32];
    std::snprintf(out, sizeof out, "%s %d %s %d", WEEKDAYS[weekday()], d.day, MONTHS[d.month - 1],
                  d.year);
    return out;
}

} // namespace pebblix
