// Reading level files from disk and listing the level files of a folder.
#pragma once

#include "leveldata/LevelParser.h"

#include <filesystem>
#include <vector>

namespace pebblix {

inline constexpr const char* LEVEL_FILE_EXTENSION = ".level";
// The largest board written out is a few tens of kilobytes; anything far past that is no level.
inline constexpr std::size_t MAX_LEVEL_FILE_BYTES = 256 * 1024;

// Reads and parses one level file; an unreadable file is an error like a malformed one.
LevelParseResult readLevelFile(const std::filesystem::path& path);

// The level files directly in `folder`, sorted by name (Level001 before Level002).
std::vector<std::filesystem::path> listLevelFiles(const std::filesystem::path& folder);

} // namespace pebblix
