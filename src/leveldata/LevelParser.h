// Reads the text of a level file into LevelData, rejecting anything malformed with its place.
#pragma once

#include "leveldata/LevelData.h"

#include <optional>
#include <string>
#include <string_view>

namespace pebblix {

struct LevelParseResult {
    std::optional<LevelData> level;
    std::string error; // "path:line:column: expected ..." whenever `level` is empty
    bool ok() const { return level.has_value(); }
};

// Parses a whole level file; `path` only names the file in the error message.
LevelParseResult parseLevel(std::string_view text, std::string_view path);

} // namespace pebblix
