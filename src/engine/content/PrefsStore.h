// PrefsStore: the player's small settings — 32-bit ints and floats by key, kept in one file.
//
// Reads give a default for an absent key. save() writes the file atomically (a temporary file
// beside it, flushed, then renamed over it) under the folder's lock; the destructor saves when
// something changed.
// A file that cannot be read (damaged, or refused: not a regular file, larger than
// MAX_FILE_BYTES) is set aside with a ".bak" suffix (".bak.1"... if taken), never deleted, and
// the store starts empty with a message on stderr. A UTF-8 byte-order mark before the header
// (an editor's) is read past.
//
// Two games on one folder share the file: a save reads it first and keeps every key the other
// game wrote, and of a key both changed, the later change.
//
// The file is text, one value a line, floats with 9 significant digits (exact for 32-bit):
//   pebblix-prefs 1
//   int cl = 3
//   float musicVolume = 0.800000012
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

namespace engine {

class PrefsStore {
public:
    static constexpr int FORMAT_VERSION = 1;
    // No settings file is near this size; a larger one is refused unread.
    static constexpr std::size_t MAX_FILE_BYTES = 1 << 20;

    // A store that lives only in memory (tests, tools).
    PrefsStore() = default;
    // ReadOnly reads the player's file but never writes, moves or sets it aside: for runs
    // that try something out (a level file, the demo) and must leave the player's files be.
    enum class Access { ReadWrite, ReadOnly };
    // A store backed by `file`; reads it now if it exists.
    explicit PrefsStore(std::filesystem::path file, Access access = Access::ReadWrite);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    std::int32_t getInt(const std::string& key, std::int32_t fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0) const;
    void setInt(const std::string& key, std::int32_t value);
    void setFloat(const std::string& key, float value);
    bool hasKey(const std::string& key) const { return values_.contains(key); }
    void deleteKey(const std::string& key);
    void deleteAll();

    // Writes the file now; true on success (failures say why on stderr). A memory-only store
    // has nothing to write and succeeds.
    bool save();
    const std::filesystem::path& file() const { return file_; }
    bool isDirty() const { return dirty_; }
    // Where a damaged file was set aside at load, if one was.
    const std::optional<std::filesystem::path>& setAsideFile() const { return setAside_; }
    // Why the file could not be read at load (empty when it could, or there was none).
    const std::string& loadError() const { return loadError_; }
    // Why the last save failed; empty after a good one. Each new reason is said once on stderr.
    const std::string& saveError() const { return saveError_; }
    bool isReadOnly() const { return access_ == Access::ReadOnly; }

    // The file's text for these values, and the reverse (nullopt with `error` for bad text).
    // With `changedAt`, when each key was last changed (milliseconds of the system clock) goes
    // along, as "# changed <ms> <key>" lines that a reader without them takes as comments.
    using Values = std::map<std::string, std::variant<std::int32_t, float>>;
    using ChangeTimes = std::map<std::string, std::int64_t>;
    static std::string format(const Values& values, const ChangeTimes* changedAt = nullptr);
    static std::optional<Values> parse(const std::string& text, std::string* error = nullptr,
                                       ChangeTimes* changedAt = nullptr);

private:
    void load();
    bool failSave(const std::string& why);
    void changed(const std::string& key);
    // This store's values with the changes another game saved since this one last read or
    // wrote the file. Called under the folder's lock.
    // `times` becomes the change times that go with the result.
    Values mergedWithFile(ChangeTimes& times) const;
    std::filesystem::path file_;
    Access access_ = Access::ReadWrite;
    std::string loadError_;
    std::string saveError_;
    Values values_;
    // When each key was last changed, by this game or (as the file said) another; and the keys
    // this game changed since it last read or wrote the file.
    ChangeTimes changedAt_;
    std::set<std::string> changedHere_;
    bool dirty_ = false;
    // Set when a damaged file could not be moved away: saving would destroy it, so save refuses.
    bool saveBlocked_ = false;
    std::optional<std::filesystem::path> setAside_;
};

} // namespace engine
