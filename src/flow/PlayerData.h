// PlayerData: the record of level results that goes into the save file.
//
// One PlayerData object with one member "score", an Int32 array, one value per level:
// -1 locked, 0 open, a positive number the fewest moves the level was solved in.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace flow {

class PlayerData {
public:
    // The name of the game's code library, written in the stream; readers accept any.
    static constexpr std::string_view LIBRARY_NAME =
        "Pebblix, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    // No save file is near this size; a larger file is not read into memory at all.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 1 << 20;

    PlayerData() = default;
    // A record of `maxSize` results, all 0.
    explicit PlayerData(std::int32_t maxSize);

    std::vector<std::int32_t> score;

    // The save file's bytes for this record.
    std::string toBytes() const;
    // The record a save file holds; nullopt when the bytes are not one (`error` says why).
    // With `damagedEnd`, a record whose results are whole but whose closing bytes are missing
    // or damaged is given back too, and `damagedEnd` says what was wrong (see the codec).
    static std::optional<PlayerData> fromBytes(std::string_view bytes, std::string* error = nullptr,
                                               std::string* damagedEnd = nullptr);

    // The record in a save file; nullopt when it cannot be read or holds no such record.
    static std::optional<PlayerData> readFile(const std::filesystem::path& file,
                                              std::string* error = nullptr,
                                              std::string* damagedEnd = nullptr);
    // Writes the save file atomically: on failure the earlier file is untouched.
    bool writeFile(const std::filesystem::path& file, std::string* error = nullptr) const;

    // The copy of the last save that was written whole, kept beside the save
    // ("pebblix_save.last-good.dat" beside "pebblix_save.dat"): read when the save cannot be.
    static std::filesystem::path lastGoodFile(const std::filesystem::path& saveFile);
};

} // namespace flow
