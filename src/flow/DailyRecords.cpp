/*
 * Keeps one result per calendar day in a map and mirrors it to a small text file. The constructor
 * fills the map from that file; from then on played and solved change the map and save at once,
 * and the streak counts are worked out from the map alone. Parsing is all or nothing, so one bad
 * line rejects the whole text. Wherever two results for a day meet, from a new solve or from disk,
 * the same ranking picks the one to keep.
 */
#include "flow/DailyRecords.h"

#include "engine/content/AtomicFile.h"

#include <iostream>
#include <sstream>

namespace flow {
namespace fs = std::filesystem;
using pebblix::CalendarDay;

namespace {
const std::string HEADER = "pebblix-daily ";
} // namespace

DailyRecords::DailyRecords(fs::path file) : file_(std::move(file)) {
    std::error_code ec;
    // The link itself is examined, not its target, so a dangling link goes on to the read below. A
    // missing file is a normal first run: no days and no load error.
    if (!fs::exists(fs::symlink_status(file_, ec))) return;
    std::string why;
    std::optional<Days> parsed;
    if (auto text = engine::readWholeFile(file_, &why, MAX_FILE_BYTES)) parsed = parse(*text, &why);
    if (parsed) {
        days_ = std::move(*parsed);
        return;
    }
    loadError_ = why;
    std::string moveError;
    setAside_ = engine::setFileAside(file_, &moveError);
    if (setAside_) {
        std::cerr << "daily: " << file_.string() << " is unreadable (" << why << "); kept it as "
                  << setAside_->string() << " and started a new record\n";
    } else {
        // Stays set for this object's lifetime, so each later save stops before writing.
        saveBlocked_ = true;
        std::cerr << "daily: " << file_.string() << " is unreadable (" << why
                  << ") and could not be set aside (" << moveError
                  << "); results of this run are not saved over it\n";
    }
}

std::optional<DailyRecords::Result> DailyRecords::result(CalendarDay day) const {
    auto it = days_.find(day.dayNumber());
    if (it == days_.end()) return std::nullopt;
    return it->second;
}

void DailyRecords::played(CalendarDay day) {
    // A day already present keeps its result, and reopening it writes nothing.
    if (days_.contains(day.dayNumber())) return;
    days_[day.dayNumber()] = Result{};
    save();
}

void DailyRecords::solved(CalendarDay day, int moves, int hints, CalendarDay today) {
    if (moves < 1) return;
    // Negative hints become 0 because parse refuses a file holding a negative count.
    const Result fresh{moves, hints < 0 ? 0 : hints, day == today};
    auto [it, added] = days_.try_emplace(day.dayNumber(), fresh);
    if (!added && better(fresh, it->second)) it->second = fresh;
    save();
}

bool DailyRecords::better(const Result& a, const Result& b) {
    // Zero moves means unsolved, so this comes before the move count: 9 moves beats 0, though 0 is
    // smaller.
    if ((a.moves > 0) != (b.moves > 0)) return a.moves > 0;
    if (a.moves != b.moves) return a.moves < b.moves;
    if (a.hints != b.hints) return a.hints < b.hints;
    // Equal results give false, so the stored one stays.
    return a.onTheDay && !b.onTheDay;
}

int DailyRecords::streak(CalendarDay today) const {
    auto solvedOnTheDay = [&](int day) {
        auto it = days_.find(day);
        return it != days_.end() && it->second.moves > 0 && it->second.onTheDay;
    };
    int day = today.dayNumber();
    // With days 98 and 99 solved and today, 100, unsolved, counting starts at 99 and gives 2;
    // solving today makes it 3.
    if (!solvedOnTheDay(day)) --day; // today is still open
    int run = 0;
    while (solvedOnTheDay(day)) ++run, --day;
    return run;
}

int DailyRecords::bestStreak() const {
    int best = 0, run = 0, last = 0;
    for (const auto& [day, result] : days_) {
        const bool counts = result.moves > 0 && result.onTheDay;
        // The map runs in day order, so a gap shows as day != last + 1: days 5, 6 and 8 give runs
        // 1, 2, 1 and a best of 2.
        run = counts ? (run > 0 && day == last + 1 ? run + 1 : 1) : 0;
        if (counts) last = day;
        best = std::max(best, run);
    }
    return best;
}

std::string DailyRecords::format(const Days& days) {
    std::ostringstream out;
    out << HEADER << FORMAT_VERSION << "\n";
    for (const auto& [day, r] : days)
        out << CalendarDay::fromDayNumber(day).text() << " moves " << r.moves << " hints "
            << r.hints << " on-the-day " << (r.onTheDay ? 1 : 0) << "\n";
    return out.str();
}

std::optional<DailyRecords::Days> DailyRecords::parse(const std::string& text, std::string* error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    auto bad = [&](const std::string& what) -> std::optional<Days> {
        if (error) *error = "line " + std::to_string(number) + ": " + what;
        return std::nullopt;
    };
    Days days;
    while (std::getline(in, line)) {
        ++number;
        // Accepts files with Windows line endings.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (number == 1) {
            if (line != HEADER + std::to_string(FORMAT_VERSION))
                return bad("expected \"" + HEADER + std::to_string(FORMAT_VERSION) + "\"");
            continue;
        }
        if (line.empty()) continue;
        std::istringstream fields(line);
        std::string date, movesWord, hintsWord, dayWord, rest;
        Result r;
        int onTheDay = 0;
        fields >> date >> movesWord >> r.moves >> hintsWord >> r.hints >> dayWord >> onTheDay;
        const auto day = CalendarDay::parse(date);
        // A successful read into rest means extra words, which are refused too.
        if (!fields || (fields >> rest) || !day || movesWord != "moves" || hintsWord != "hints" ||
            dayWord != "on-the-day" || r.moves < 0 || r.hints < 0 || onTheDay < 0 || onTheDay > 1)
            return bad("expected \"YYYY-MM-DD moves N hints N on-the-day 0|1\"");
        if (days.contains(day->dayNumber())) return bad(date + " twice");
        r.onTheDay = onTheDay == 1;
        days[day->dayNumber()] = r;
    }
    // Only a text without any line gets here; a header alone is a valid record of no days.
    if (number == 0) {
        if (error) *error = "the file is empty";
        return std::nullopt;
    }
    return days;
}

void DailyRecords::merge(const Days& other) {
    for (const auto& [day, theirs] : other) {
        auto [it, added] = days_.try_emplace(day, theirs);
        if (!added && better(theirs, it->second)) it->second = theirs;
    }
}

void DailyRecords::save() {
    if (file_.empty()) return;
    if (saveBlocked_) {
        saveError_ = "not saving over the unreadable " + file_.string();
        return;
    }
    // Held until the method returns, so the re-read, merge and write share one lock.
    auto lock = engine::FolderLock::acquire(file_.parent_path());
    // Another game on the folder may have recorded other days since this one read the file.
    if (auto text = engine::readWholeFile(file_, nullptr, MAX_FILE_BYTES))
        if (auto onDisk = parse(*text)) merge(*onDisk);
    std::string error;
    if (!engine::writeFileAtomically(file_, format(days_), &error)) {
        // A repeated identical failure is printed once; the days stay in memory for the next save
        // to try again.
        if (error != saveError_) std::cerr << "daily: " << error << "\n";
        saveError_ = error;
        return;
    }
    saveError_.clear();
}

} // namespace flow
