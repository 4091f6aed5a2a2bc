// PrefsStore: the player's small settings — 32-bit ints and floats by key, kept in one file.
//
// Reads give a default for an absent key. save() writes the file atomically (a temporary file
// beside it, flushed, then renamed over it). A file that cannot be read is set aside with a
// ".bak" suffix, never deleted, and the store starts empty with a message on stderr.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

class PrefsStore {
public:
    // A store that lives only in memory (tests, tools).
    PrefsStore() = default;
    // A store backed by `file`; reads it now if it exists.
    explicit PrefsStore(std::filesystem::path file);
    ~PrefsStore();

    std::int32_t getInt(const std::string& key, std::int32_t fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0) const;
    void setInt(const std::string& key, std::int32_t value);
    void setFloat(const std::string& key, float value);
    bool hasKey(const std::string& key) const { return values_.contains(key); }
    void deleteKey(const std::string& key);
    void deleteAll();

    // Writes the file now; true on success (failures say why on stderr).
    bool save();
    const std::filesystem::path& file() const { return file_; }

private:
    void load();
    std::filesystem::path file_;
    std::map<std::string, std::variant<std::int32_t, float>> values_;
    bool dirty_ = false;
};

} // namespace engine
