// LockedLevelPictures: what a level's pad in the level-select view shows while the level is
// locked (or not made yet): a padlock over the level's number, all 120 in one atlas.
#pragma once

#include "platform/gl/TextureImage.h"

namespace platform::gl {

class FontFace;

class LockedLevelPictures {
public:
    static constexpr int LEVELS = 120;
    static constexpr int COLUMNS = 12, ROWS = 10, CELL = 64;
    static constexpr const char* TEXTURE = "Generated/LockedLevels";
    // Changes whenever the drawing does.
    static constexpr int VERSION = 2;

    // The atlas; without a font the padlocks are drawn alone.
    static TextureImage draw(const FontFace* font);
    // Where level `level` (1..120) sits in the atlas, in texture coordinates (v grows upwards).
    static void cell(int level, float& u0, float& v0, float& u1, float& v1);
};

} // namespace platform::gl
