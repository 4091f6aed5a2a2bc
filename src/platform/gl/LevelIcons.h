// LevelIcons: the level select's pictures, a top-down view of each level's board (tiles,
// goals and dice as the level file places them), all 120 in one atlas.
//
// The atlas is kept in the picture cache under a key made of every level file's bytes, so a
// changed, added or removed level file draws it again.
#pragma once

#include "platform/gl/TextureImage.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace platform::gl {

class FontFace;

class LevelIcons {
public:
    static constexpr int LEVELS = 120;
    static constexpr int COLUMNS = 12, ROWS = 10, CELL = 96;
    static constexpr const char* TEXTURE = "Generated/LevelIcons";
    // Changes whenever the drawing does.
    static constexpr int VERSION = 1;

    // A hash of the level files in `folder` (names and bytes), for the cache key.
    static std::uint64_t key(const std::filesystem::path& folder);
    // The atlas; a level without a readable file gets an empty slot.
    static TextureImage draw(const std::filesystem::path& folder, const FontFace* font,
                             const TextureImage& tiles);
    // Where level `level` (1..120) sits in the atlas, in texture coordinates (v grows upwards).
    static void cell(int level, float& u0, float& v0, float& u1, float& v1);
};

} // namespace platform::gl
