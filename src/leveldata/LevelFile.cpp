// Level files on disk.
#include "leveldata/LevelFile.h"

#include <algorithm>
#include <fstream>
#include <string>

namespace pebblix {

// Loads a level file into memory for parseLevel, and lists the level files of a folder. A file
// that cannot be opened, read or fitted in the limit gives a result with no level and a message
// starting with the path.
LevelParseResult readLevelFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, path.string() + ": cannot be read"};
    // Read at most one byte past the limit, so a huge file is refused without reading it all.
    std::string text(MAX_LEVEL_FILE_BYTES + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A short file sets the end and fail flags but not bad, so it passes here and gcount gives its
    // true length.
    if (in.bad()) return {std::nullopt, path.string() + ": cannot be read"};
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > MAX_LEVEL_FILE_BYTES)
        return {std::nullopt, path.string() + ":1:1: expected a level file of at most " +
                                  std::to_string(MAX_LEVEL_FILE_BYTES) + " bytes"};
    return parseLevel(text, path.string());
}

std::vector<std::filesystem::path> listLevelFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == LEVEL_FILE_EXTENSION)
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace pebblix
