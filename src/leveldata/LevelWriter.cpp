// Canonical text of a level: header fields, then the grid, then one line per die.
#include "leveldata/LevelWriter.h"

#include "leveldata/LevelVocabulary.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>

namespace pebblix {

namespace {

// Builds the level text in one string, top to bottom: header fields, a grid drawn from the tile
// cells, then the dice in their stored order. writeLevel drives it and hands the grid to
// writeGrid, which takes its tokens from LevelVocabulary. Optional header fields are left out when
// unset. Unlock entries are zero-based table indices but are written as one-based names padded to
// three digits, so 0 becomes Level001 and 999 becomes Level1000.
std::string levelName(std::int32_t tableIndex) {
    std::string number = std::to_string(tableIndex + 1);
    if (number.size() < 3) number.insert(0, 3 - number.size(), '0');
    return "Level" + number;
}

// Without a precision, to_chars gives the shortest text that reads back to exactly the same float,
// whatever the locale.
std::string floatText(float value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

void writeGrid(const LevelData& level, std::string& out) {
    if (level.tiles.empty()) return;
    // The bounds start inverted so that the first tile sets all four.
    int minX = BOARD_MAX, maxX = BOARD_MIN, minZ = BOARD_MAX, maxZ = BOARD_MIN;
    std::map<std::pair<int, int>, TYPE> cells;
    std::size_t cellWidth = LevelVocabulary::NO_TILE.size();
    for (const TilePlacement& tile : level.tiles) {
        minX = std::min(minX, tile.x);
        maxX = std::max(maxX, tile.x);
        minZ = std::min(minZ, tile.z);
        maxZ = std::max(maxZ, tile.z);
        cells[{tile.x, tile.z}] = tile.type;
        cellWidth = std::max(cellWidth, LevelVocabulary::tileToken(tile.type).size());
    }
    // The origin is the top left cell: lowest x, highest z. Rows then run downwards in z. With ccw
    // at (0, 0) and x at (2, 1), the origin is "0 1", the first row reads ". . x" and the second
    // "ccw . .", before padding.
    out += "origin: " + std::to_string(minX) + " " + std::to_string(maxZ) + "\n";
    out += "grid:\n";
    for (int z = maxZ; z >= minZ; --z) {
        std::string row = " ";
        for (int x = minX; x <= maxX; ++x) {
            const auto cell = cells.find({x, z});
            const std::string_view token = cell == cells.end()
                                               ? LevelVocabulary::NO_TILE
                                               : LevelVocabulary::tileToken(cell->second);
            row += ' ';
            row += token;
            // Pads to the widest token so columns line up; the last column gets no trailing
            // spaces.
            if (x < maxX) row.append(cellWidth - token.size(), ' ');
        }
        out += row + "\n";
    }
    out += "end\n";
}

} // namespace

std::string writeLevel(const LevelData& level) {
    std::string out = "pebblix-level 1\n";
    out += "levelName: " + level.levelName + "\n";
    out += "theme: " + level.theme + "\n";
    out += "idealMoveNumber: " + std::to_string(level.idealMoveNumber) + "\n";
    out += "levelsToUnlock:";
    for (const std::int32_t index : level.levelsToUnlock) out += " " + levelName(index);
    out += "\n";
    out += std::string("willOpenLevelSelect: ") + (level.willOpenLevelSelect ? "true" : "false") +
           "\n";
    if (level.environment) out += "environment: " + *level.environment + "\n";
    if (level.tutorial) {
        out += "tutorial.levels:";
        for (const std::int32_t number : level.tutorial->levels) {
            out += " " + std::to_string(number);
        }
        out += "\ntutorial.images:";
        for (const std::string& image : level.tutorial->images) out += " " + image;
        out += "\n";
    }
    if (level.touchHint) out += "touchHint: true\n";
    out += "\n";
    writeGrid(level, out);
    out += "\n";
    for (const DiePlacement& die : level.dice) {
        out += "die " + std::string(LevelVocabulary::diceName(die.kind)) + " at " +
               std::to_string(die.x) + " " + std::to_string(die.z) + " up " +
               std::to_string(die.orientation.up) + " forward " +
               std::to_string(die.orientation.forward);
        // A die at the default speed carries no speed field.
        if (die.speed != DEFAULT_DIE_SPEED) out += " speed " + floatText(die.speed);
        out += "\n";
    }
    return out;
}

} // namespace pebblix
