// PrefsStore: reading, writing and setting aside the settings file.
#include "engine/content/PrefsStore.h"

#include "engine/content/AtomicFile.h"

#include <bit>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;
namespace {

// Keeps integer and float settings in memory and stores them as lines of text under a version
// header. Construction loads the file; setters and deletes report through changed(), which marks
// the store dirty and stamps the key with a time. save() takes the folder's lock, reads the file
// again, lays this store's changed keys over it and replaces it atomically, and the destructor
// saves whatever is still dirty. A file that cannot be read or parsed is set aside, or left alone
// under read-only access, and the store starts empty.
const std::string HEADER = "pebblix-prefs ";
// Starts with '#', so a parse that is not asked for change times skips these lines as comments.
const std::string CHANGED = "# changed ";

// Keys are free text; only the characters that would break a line are escaped.
std::string escapeKey(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// Undoes escapeKey(). A backslash at the very end, or before any character other than a backslash,
// 'n' or 'r', gives nullopt, so a mangled key is reported and not silently altered.
std::optional<std::string> unescapeKey(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
        case '\\':
            out += '\\';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

// Wall-clock time, since the stamps are written to the file and compared with those of other
// processes; a steady clock has no epoch they would share.
std::int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The whole text must be the number: "12x", " 12" and an empty string give nullopt, as does a
// value out of range for T.
template <class T> std::optional<T> parseNumber(std::string_view text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

PrefsStore::PrefsStore(fs::path file, Access access) : file_(std::move(file)), access_(access) {
    load();
}

// A failed save cannot be returned from here; failSave() has put its reason on stderr.
PrefsStore::~PrefsStore() {
    if (dirty_) save();
}

// A key held as a float gives the fallback too; nothing is converted between the two types.
std::int32_t PrefsStore::getInt(const std::string& key, std::int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* i = std::get_if<std::int32_t>(&it->second)) return *i;
    return fallback;
}

float PrefsStore::getFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return fallback;
}

// Storing the value a key already holds changes nothing, so nothing needs writing.
void PrefsStore::setInt(const std::string& key, std::int32_t value) {
    auto [it, added] = values_.try_emplace(key, value);
    // Null when the key holds a float. That counts as a change even for an equal number, because
    // the line in the file switches from "float" to "int".
    auto* held = std::get_if<std::int32_t>(&it->second);
    if (added || !held || *held != value) changed(key);
    it->second = value;
}

void PrefsStore::setFloat(const std::string& key, float value) {
    auto [it, added] = values_.try_emplace(key, value);
    auto* held = std::get_if<float>(&it->second);
    // Bit for bit: -0 and 0 differ in the file, and a NaN never equals itself.
    if (added || !held ||
        std::bit_cast<std::uint32_t>(*held) != std::bit_cast<std::uint32_t>(value))
        changed(key);
    it->second = value;
}

void PrefsStore::deleteKey(const std::string& key) {
    if (values_.erase(key)) changed(key);
}

void PrefsStore::deleteAll() {
    // changed() never touches values_, so the loop's iterators stay valid; the map is emptied only
    // after each key is stamped. The stamps are what let save() remove these keys from the file.
    for (auto& entry : values_) changed(entry.first);
    values_.clear();
}

// Every key in changedHere_ has an entry in changedAt_, which mergedWithFile() relies on when it
// calls at().
void PrefsStore::changed(const std::string& key) {
    dirty_ = true;
    changedAt_[key] = nowMs();
    changedHere_.insert(key);
}

std::string PrefsStore::format(const Values& values, const ChangeTimes* changedAt) {
    std::string text = HEADER + std::to_string(FORMAT_VERSION) + "\n";
    for (auto& [key, value] : values) {
        if (auto* i = std::get_if<std::int32_t>(&value)) {
            text += "int " + escapeKey(key) + " = " + std::to_string(*i) + "\n";
        } else {
            char digits[32];
            // Nine significant digits are enough to read any finite float back unchanged: 0.1f is
            // written as 0.100000001.
            std::snprintf(digits, sizeof digits, "%.9g",
                          static_cast<double>(std::get<float>(value)));
            text += "float " + escapeKey(key) + " = " + digits + "\n";
        }
    }
    if (changedAt)
        for (auto& [key, when] : *changedAt)
            if (values.contains(key))
                text += CHANGED + std::to_string(when) + " " + escapeKey(key) + "\n";
    return text;
}

// Stops at the first bad line and returns nullopt with its number. `changedAt` may be partly
// filled by then, so a caller that fails must discard it.
std::optional<PrefsStore::Values> PrefsStore::parse(const std::string& text, std::string* error,
                                                    ChangeTimes* changedAt) {
    auto bad = [&](int line, const std::string& what) -> std::optional<Values> {
        if (error) *error = "line " + std::to_string(line) + ": expected " + what;
        return std::nullopt;
    };
    Values values;
    std::string_view rest = text;
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3); // an editor's byte-order mark
    int lineNumber = 0;
    bool sawHeader = false;
    while (!rest.empty()) {
        // A file edited on another system may end its lines in CRLF or lack the last newline;
        // a carriage return inside a key is always escaped, so a trailing one is a line end.
        size_t end = rest.find('\n');
        // Without a newline `end` is npos, which makes substr take all the rest; the next
        // statement then empties `rest` and ends the loop.
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        ++lineNumber;
        if (!sawHeader) {
            // The version must match exactly, so a file with another version number fails like a
            // damaged one.
            if (line != HEADER + std::to_string(FORMAT_VERSION))
                return bad(lineNumber, "\"" + HEADER + std::to_string(FORMAT_VERSION) + "\"");
            sawHeader = true;
            continue;
        }
        if (line.starts_with(CHANGED) && changedAt) {
            // A time that cannot be read only loses the ordering of that key's changes.
            std::string_view rest2 = line.substr(CHANGED.size());
            size_t space = rest2.find(' ');
            auto when = parseNumber<std::int64_t>(rest2.substr(0, space));
            auto key = space == std::string_view::npos ? std::nullopt
                                                       : unescapeKey(rest2.substr(space + 1));
            if (when && key) (*changedAt)[*key] = *when;
            continue;
        }
        if (line.empty() || line.front() == '#') continue;
        bool isInt = line.starts_with("int ");
        if (!isInt && !line.starts_with("float ")) return bad(lineNumber, "\"int\" or \"float\"");
        line.remove_prefix(isInt ? 4 : 6);
        // Values never contain " = ", so the last one separates key and value.
        size_t eq = line.rfind(" = ");
        if (eq == std::string_view::npos) return bad(lineNumber, "key = value");
        auto key = unescapeKey(line.substr(0, eq));
        if (!key) return bad(lineNumber, "a key with valid escapes");
        std::string_view number = line.substr(eq + 3);
        // Compared after unescaping and across both types, so "int a" followed by "float a" is
        // refused.
        if (values.contains(*key)) return bad(lineNumber, "each key once");
        if (isInt) {
            auto value = parseNumber<std::int32_t>(number);
            if (!value) return bad(lineNumber, "a 32-bit integer");
            values[*key] = *value;
        } else {
            auto value = parseNumber<float>(number);
            if (!value) return bad(lineNumber, "a float");
            values[*key] = *value;
        }
    }
    // Reached without a header only when the text is empty or holds just a byte-order mark.
    if (!sawHeader) return bad(1, "\"" + HEADER + std::to_string(FORMAT_VERSION) + "\"");
    return values;
}

void PrefsStore::load() {
    std::error_code ec;
    // symlink_status does not follow links, so a link leading nowhere counts as present and goes
    // on to the read. A missing file is a normal first start: no error is recorded.
    if (!fs::exists(fs::symlink_status(file_, ec))) return;
    std::string why;
    std::optional<Values> parsed;
    if (auto text = readWholeFile(file_, &why, MAX_FILE_BYTES))
        parsed = parse(*text, &why, &changedAt_);
    if (parsed) {
        values_ = std::move(*parsed);
        return;
    }
    // Drops stamps gathered before the parse failed.
    changedAt_.clear();
    loadError_ = why;
    if (access_ == Access::ReadOnly) {
        std::cerr << "prefs: " << file_.string() << " is unreadable (" << why
                  << "); this run starts with defaults and leaves the file as it is\n";
        return;
    }
    std::string moveError;
    setAside_ = setFileAside(file_, &moveError);
    if (setAside_) {
        std::cerr << "prefs: " << file_.string() << " is unreadable (" << why << "); kept it as "
                  << setAside_->string() << " and started with defaults\n";
    } else {
        // The unreadable file is still in place, so save() must refuse for the rest of this
        // store's life or the player's data would be lost.
        saveBlocked_ = true;
        std::cerr << "prefs: " << file_.string() << " is unreadable (" << why
                  << ") and could not be set aside (" << moveError
                  << "); started with defaults and will not overwrite it\n";
    }
}

// Leaves dirty_ and changedHere_ as they were, so a later save() tries the same changes again.
bool PrefsStore::failSave(const std::string& why) {
    // A game saving on every change would repeat the same complaint; each reason is said once.
    if (why != saveError_) std::cerr << "prefs: " << why << "\n";
    saveError_ = why;
    return false;
}

bool PrefsStore::save() {
    if (file_.empty() || access_ == Access::ReadOnly) {
        // Nothing can be written, so the changes count as handled and the destructor does not try
        // again.
        dirty_ = false;
        return true;
    }
    if (saveBlocked_) return failSave("not saving over the unreadable " + file_.string());
    std::string error;
    // Another game on the same folder must not find the folder half cleaned (see
    // removeLeftoverTemporaries); a folder that cannot be locked fails the write below anyway.
    auto lock = FolderLock::acquire(file_.parent_path());
    // Works on copies, so a failed write leaves the store's own values and stamps untouched.
    ChangeTimes times = changedAt_;
    Values merged = mergedWithFile(times);
    if (!writeFileAtomically(file_, format(merged, &times), &error)) return failSave(error);
    // Takes in the other game's changes as well, so getters may return new values after a save.
    values_ = std::move(merged);
    changedAt_ = std::move(times);
    changedHere_.clear();
    saveError_.clear();
    dirty_ = false;
    return true;
}

// `times` comes in as this store's stamps and leaves matching the returned values; the early
// returns keep it as it is.
PrefsStore::Values PrefsStore::mergedWithFile(ChangeTimes& times) const {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file_, ec))) return values_;
    std::optional<Values> onDisk;
    ChangeTimes theirTimes;
    if (auto text = readWholeFile(file_, nullptr, MAX_FILE_BYTES))
        onDisk = parse(*text, nullptr, &theirTimes);
    // A file damaged since it was read holds nothing to keep; this store's values replace it.
    if (!onDisk) return values_;
    Values merged = std::move(*onDisk);
    times = theirTimes;
    // Keys not changed here keep what the file says, including being absent. Say this store set a
    // key at 200: a stamp of 150 in the file loses to it, 250 wins, and 200 or no stamp leaves
    // this store's change standing.
    for (const std::string& key : changedHere_) {
        const std::int64_t mine = changedAt_.at(key);
        // Of two games changing one key, the later change stands, whoever writes last.
        if (auto theirs = theirTimes.find(key); theirs != theirTimes.end() && theirs->second > mine)
            continue;
        times[key] = mine;
        if (auto it = values_.find(key); it != values_.end())
            merged[key] = it->second;
        else
            merged.erase(key);
    }
    return merged;
}

} // namespace engine
