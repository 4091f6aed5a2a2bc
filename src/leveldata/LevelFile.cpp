// Level files on disk.
#include "leveldata/LevelFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace pebblix {

LevelParseResult readLevelFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, path.string() + ": cannot be read"};
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return {std::nullopt, path.string() + ": cannot be read"};
    return parseLevel(text.str(), path.string());
}

std::vector<std::filesystem::path> listLevelFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == LEVEL_FILE_EXTENSION)
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace pebblix
