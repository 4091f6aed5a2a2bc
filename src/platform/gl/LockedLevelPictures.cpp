// A padlock in the upper part of each cell and the level's number under it, light on clear so
// the world's dark blank cell shows around them.
#include "platform/gl/LockedLevelPictures.h"

#include "platform/gl/LevelAtlas.h"

#include "platform/gl/FontFace.h"

#include <string>

namespace platform::gl {

using engine::Rgba;

namespace {

// Paints a padlock and a number for each level into one atlas and gives the part of it that
// belongs to a level. The drawing walks the grid row by row from the top left, and both helpers
// place their shapes from the cell's corner, mostly as fractions of C. The lookup works from the
// same grid constants, so the two must change together.
constexpr float C = LockedLevelPictures::CELL;

void padlock(TextureImage& image, float ox, float oy) {
    const Rgba shade{0, 0, 0, 0.4f};
    const Rgba metal{0.86f, 0.84f, 0.78f, 1};
    // A small lock across the top of the cell, leaving the number under it the room to be
    // read on a phone.
    const float k = C * 0.7f, cx = ox + C / 2, top = oy - C * 0.03f;
    // The shackle: a thick arch whose feet go into the body.
    image.fillRing(cx, top + k * 0.22f, k * 0.08f, k * 0.13f, metal);
    image.fillRect(cx - k * 0.13f, top + k * 0.22f, cx - k * 0.08f, top + k * 0.3f, metal);
    image.fillRect(cx + k * 0.08f, top + k * 0.22f, cx + k * 0.13f, top + k * 0.3f, metal);
    image.fillRect(cx - k * 0.18f, top + k * 0.3f, cx + k * 0.18f, top + k * 0.5f + 2, shade,
                   k * 0.04f);
    image.fillRect(cx - k * 0.18f, top + k * 0.28f, cx + k * 0.18f, top + k * 0.5f, metal,
                   k * 0.04f);
    // The keyhole, dark as the cell it is cut through.
    const Rgba hole{0.25f, 0.24f, 0.22f, 1};
    image.fillCircle(cx, top + k * 0.36f, k * 0.04f, hole);
    image.fillRect(cx - k * 0.018f, top + k * 0.36f, cx + k * 0.018f, top + k * 0.44f, hole);
}

void number(TextureImage& image, const FontFace& font, int level, float ox, float oy) {
    const std::string digits = std::to_string(level);
    const float height = C * 0.56f;
    std::vector<FontFace::GlyphMask> glyphs;
    float width = 0;
    for (char c : digits) {
        glyphs.push_back(font.glyph(static_cast<char32_t>(c), height));
        width += static_cast<float>(glyphs.back().width + glyphs.back().offsetX) + 1;
    }
    float pen = ox + (C - width) / 2;
    const float baseline = oy + C * 0.9f;
    for (const FontFace::GlyphMask& g : glyphs) {
        for (int shadow = 1; shadow >= 0; --shadow)
            image.blendMask(g.coverage.data(), g.width, g.height,
                            static_cast<int>(pen) + g.offsetX + shadow,
                            static_cast<int>(baseline) + g.offsetY + shadow,
                            shadow ? Rgba{0, 0, 0, 0.6f} : Rgba{0.95f, 0.93f, 0.87f, 1});
        pen += static_cast<float>(g.width + g.offsetX) + 1;
    }
}

} // namespace

void LockedLevelPictures::cell(int level, float& u0, float& v0, float& u1, float& v1) {
    levelAtlasCell(level, LEVELS, COLUMNS, ROWS, u0, v0, u1, v1);
}

TextureImage LockedLevelPictures::draw(const FontFace* font) {
    TextureImage image(COLUMNS * CELL, ROWS * CELL);
    for (int level = 1; level <= LEVELS; ++level) {
        // Level 14 has index 13, which is column 1 and row 1, so its corner is at (64, 64).
        const float ox = static_cast<float>(((level - 1) % COLUMNS) * CELL);
        const float oy = static_cast<float>(((level - 1) / COLUMNS) * CELL);
        padlock(image, ox, oy);
        if (font) number(image, *font, level, ox, oy);
    }
    return image;
}

} // namespace platform::gl
