// LevelAtlas: the level pictures' shared layout, one cell per level in rows of columns, level 1
// at the top left.
#pragma once

#include <algorithm>

namespace platform::gl {

// Where level `level` (1..levels) sits in such an atlas, in texture coordinates (v grows
// upwards).
inline void levelAtlasCell(int level, int levels, int columns, int rows, float& u0, float& v0,
                           float& u1, float& v1) {
    const int i = std::clamp(level, 1, levels) - 1;
    const float w = 1.0f / static_cast<float>(columns), h = 1.0f / static_cast<float>(rows);
    u0 = static_cast<float>(i % columns) * w;
    u1 = u0 + w;
    // Row 0 is the top of the picture, where v is 1.
    v1 = 1 - static_cast<float>(i / columns) * h;
    v0 = v1 - h;
}

} // namespace platform::gl
