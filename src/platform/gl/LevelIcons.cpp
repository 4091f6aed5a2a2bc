// Drawing each level's board from its file into the level-select atlas.
#include "platform/gl/LevelIcons.h"

#include "platform/gl/LevelAtlas.h"

#include "leveldata/LevelFile.h"
#include "platform/gl/BoardSketch.h"
#include "platform/gl/PictureCache.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace platform::gl {

using engine::Rgba;

namespace {

// Pads to three digits, so level 7 is "Level007.level". key() and draw() both name files through
// here, so the files hashed are the files drawn.
std::filesystem::path fileOf(const std::filesystem::path& folder, int level) {
    char name[32];
    std::snprintf(name, sizeof name, "Level%03d.level", level);
    return folder / name;
}

// A file that cannot be opened gives an empty string, so key() treats a missing file like an empty
// one.
std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    // In blocks: a stream-buffer copy goes a character at a time, slow in a phone's browser.
    std::string text;
    char block[1 << 14];
    // The last, short block fails the read but still has a count, hence the second test: 20000
    // bytes come as 16384, then 3616, then 0, which ends the loop.
    while (in.read(block, sizeof block) || in.gcount() > 0)
        text.append(block, static_cast<std::size_t>(in.gcount()));
    return text;
}

void drawBoard(BoardSketch& s, const pebblix::LevelData& level, float ox, float oy, float size) {
    // The bounds start inside out, so the first tile sets all four.
    int minX = pebblix::BOARD_MAX, maxX = pebblix::BOARD_MIN;
    int minZ = pebblix::BOARD_MAX, maxZ = pebblix::BOARD_MIN;
    for (const auto& t : level.tiles) {
        minX = std::min(minX, t.x);
        maxX = std::max(maxX, t.x);
        minZ = std::min(minZ, t.z);
        maxZ = std::max(maxZ, t.z);
    }
    // Must come before the divisions below: without tiles the bounds are still inside out and give
    // no usable column or row count.
    if (level.tiles.empty()) return;
    const int columns = maxX - minX + 1, rows = maxZ - minZ + 1;
    // The tighter direction sets the square cell: 10 columns by 5 rows in 80 pixels gives min(8,
    // 16) = 8, and the rows are centred with 20 pixels above and below.
    const float cell =
        std::min(size / static_cast<float>(columns), size / static_cast<float>(rows));
    const float left = ox + (size - cell * static_cast<float>(columns)) / 2;
    const float top = oy + (size - cell * static_cast<float>(rows)) / 2;
    // Seen from above with +Z up the picture, as the level file's grid reads.
    auto px = [&](int x) { return left + cell * static_cast<float>(x - minX); };
    auto py = [&](int z) { return top + cell * static_cast<float>(maxZ - z); };
    for (const auto& t : level.tiles) s.tile(static_cast<int>(t.type), px(t.x), py(t.z), cell);
    // Dice go over the tiles, centred in their cells. Below 12 pixels a cell passes 0 instead of
    // the upper face: in 80 pixels, 6 columns (13.3) keep it, 7 (11.4) do not.
    for (const auto& d : level.dice)
        s.die(static_cast<int>(d.kind), cell >= 12 ? d.orientation.up : 0, px(d.x) + cell / 2,
              py(d.z) + cell / 2, cell * 0.78f);
}

} // namespace

std::uint64_t LevelIcons::key(const std::filesystem::path& folder) {
    std::uint64_t key = VERSION;
    for (int level = 1; level <= LEVELS; ++level) {
        const std::string bytes = bytesOf(fileOf(folder, level));
        // Chaining the previous key and the level number makes the result depend on which level
        // holds which bytes; unsigned overflow just wraps.
        key = PictureCache::hash(bytes, key * 1099511628211ull + static_cast<std::uint64_t>(level));
    }
    return key;
}

// Levels outside the range are clamped: 0 gives the cell of level 1.
void LevelIcons::cell(int level, float& u0, float& v0, float& u1, float& v1) {
    levelAtlasCell(level, LEVELS, COLUMNS, ROWS, u0, v0, u1, v1);
}

TextureImage LevelIcons::draw(const std::filesystem::path& folder, const FontFace* font,
                              const TextureImage& tiles) {
    TextureImage atlas(COLUMNS * CELL, ROWS * CELL);
    BoardSketch s(atlas, font, tiles);
    const float c = CELL;
    for (int level = 1; level <= LEVELS; ++level) {
        // Must match the layout in cell(): level 14 has index 13, so column 1, row 1, at pixel
        // (96, 96).
        const float ox = static_cast<float>(((level - 1) % COLUMNS) * CELL);
        const float oy = static_cast<float>(((level - 1) / COLUMNS) * CELL);
        atlas.fillRect(ox + 2, oy + 2, ox + c - 2, oy + c - 2, Rgba{0.12f, 0.16f, 0.22f, 1}, 10);
        const std::filesystem::path file = fileOf(folder, level);
        // With an error code exists() does not throw; a failed query counts as no file.
        std::error_code ignored;
        if (!std::filesystem::exists(file, ignored)) {
            // A level still to come: an empty slot with a question mark.
            atlas.fillRing(ox + c / 2, oy + c / 2, c * 0.2f, c * 0.24f,
                           Rgba{0.4f, 0.46f, 0.55f, 1});
            s.text("?", ox + c / 2, oy + c / 2 + c * 0.12f, c * 0.34f, Rgba{0.5f, 0.56f, 0.65f, 1});
            continue;
        }
        auto parsed = pebblix::readLevelFile(file);
        if (!parsed.ok()) continue; // said when the level is loaded; the slot stays plain
        drawBoard(s, *parsed.level, ox + 8, oy + 8, c - 16);
    }
    return atlas;
}

} // namespace platform::gl
