// The font atlas keeps its glyphs apart, so small text read from its smaller mip levels shows
// no edge of a neighbouring letter.
#include "platform/gl/FontFace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using platform::gl::FontFace;

TEST(FontAtlas, GlyphsStandAGapApartAndNothingLiesBetweenThem) {
    std::string error;
    auto face = FontFace::load(FontFace::defaultPath(), &error);
    ASSERT_TRUE(face) << error;
    const FontFace::Atlas atlas = face->bake(48);
    ASSERT_EQ(atlas.chars.size(), 95u);
    const float gap = FontFace::GLYPH_GAP;
    for (size_t i = 0; i < atlas.chars.size(); ++i)
        for (size_t j = i + 1; j < atlas.chars.size(); ++j) {
            const auto &a = atlas.chars[i], &b = atlas.chars[j];
            if (a.x1 <= a.x0 || b.x1 <= b.x0) continue; // the space has no picture
            const float apartX = std::max(b.x0 - a.x1, a.x0 - b.x1);
            const float apartY = std::max(b.y0 - a.y1, a.y0 - b.y1);
            EXPECT_GE(std::max(apartX, apartY), gap)
                << "'" << static_cast<char>(32 + i) << "' and '" << static_cast<char>(32 + j)
                << "'";
        }
    // Every covered pixel belongs to a glyph's box.
    for (int y = 0; y < atlas.height; ++y)
        for (int x = 0; x < atlas.width; ++x) {
            if (atlas.coverage[static_cast<size_t>(y * atlas.width + x)] == 0) continue;
            const bool inside = std::any_of(atlas.chars.begin(), atlas.chars.end(), [&](auto& c) {
                return x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
            });
            ASSERT_TRUE(inside) << "a stray pixel at " << x << ", " << y;
        }
}

} // namespace
