// TrueType glyphs through stb_truetype.
#include "platform/gl/FontFace.h"

#include "platform/gl/StbTrueType.h"

#include <fstream>
#include <iterator>

#ifndef PEBBLIX_FONT_PATH
#define PEBBLIX_FONT_PATH "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace platform::gl {

// stbtt_InitFont keeps a pointer into the font data instead of a copy, so `bytes` must live as
// long as `info` and must not change or reallocate once the font is loaded.
struct FontFace::Impl {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

// Defined here because the unique_ptr can delete Impl only where Impl is a complete type.
FontFace::~FontFace() = default;

std::filesystem::path FontFace::defaultPath() {
    std::error_code ec;
    // Finds the share folder from the running program: /opt/game/bin/app goes up two levels to
    // /opt/game, then down to share/pebblix/fonts. The error_code overloads keep a failed lookup
    // from throwing, so it falls through to the built-in path, which is returned without checking
    // that it exists.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        auto installed = exe.parent_path().parent_path() / "share/pebblix/fonts/DejaVuSans.ttf";
        if (std::filesystem::exists(installed, ec)) return installed;
    }
    return PEBBLIX_FONT_PATH;
}

std::unique_ptr<FontFace> FontFace::load(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open font " + file.string();
        return nullptr;
    }
    // std::make_unique cannot reach the private constructor.
    std::unique_ptr<FontFace> face(new FontFace());
    face->impl_ = std::make_unique<Impl>();
    face->impl_->bytes.assign(std::istreambuf_iterator<char>(in), {});
    const unsigned char* data = face->impl_->bytes.data();
    int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (face->impl_->bytes.size() < 12 || offset < 0 ||
        !stbtt_InitFont(&face->impl_->info, data, offset)) {
        if (error) *error = file.string() + " is not a TrueType font";
        return nullptr;
    }
    return face;
}

FontFace::GlyphMask FontFace::glyph(char32_t character, float pixelHeight) const {
    GlyphMask mask;
    float scale = stbtt_ScaleForPixelHeight(&impl_->info, pixelHeight);
    unsigned char* bitmap =
        stbtt_GetCodepointBitmap(&impl_->info, scale, scale, static_cast<int>(character),
                                 &mask.width, &mask.height, &mask.offsetX, &mask.offsetY);
    // A character with nothing to draw, such as a space, gives no bitmap and its coverage stays
    // empty. Otherwise coverage holds one byte per pixel, row by row, and stb_truetype's own
    // buffer is freed once copied.
    if (bitmap) {
        mask.coverage.assign(bitmap, bitmap + mask.width * mask.height);
        stbtt_FreeBitmap(bitmap, nullptr);
    }
    return mask;
}

FontFace::Atlas FontFace::bake(float pixelHeight, int atlasSize) const {
    Atlas atlas;
    atlas.pixelHeight = pixelHeight;
    const unsigned char* data = impl_->bytes.data();
    std::vector<stbtt_packedchar> packed(95);
    // Text is drawn far smaller than it is baked, from the atlas's smaller mip levels, where
    // every level halves the gap between glyphs: a gap of GLYPH_GAP pixels keeps a neighbour's
    // edge out of each glyph down to the levels small text on a phone reads from.
    for (;; atlasSize *= 2) {
        // Each attempt starts over on a blank square with doubled sides (512, 1024, 2048, ...)
        // until all 95 characters fit or the side reaches 4096.
        atlas.width = atlas.height = atlasSize;
        atlas.coverage.assign(static_cast<size_t>(atlasSize * atlasSize), 0);
        stbtt_pack_context pack;
        stbtt_PackBegin(&pack, atlas.coverage.data(), atlasSize, atlasSize, 0, GLYPH_GAP, nullptr);
        const bool fitted = stbtt_PackFontRange(&pack, data, stbtt_GetFontOffsetForIndex(data, 0),
                                                pixelHeight, 32, 95, packed.data()) != 0;
        stbtt_PackEnd(&pack);
        if (fitted || atlasSize >= 4096) break;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
    atlas.ascent =
        static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&impl_->info, pixelHeight);
    // Kept in character order from 32, so a reader finds a character at its code minus 32: 'A'
    // (65) is entry 33.
    for (const stbtt_packedchar& c : packed)
        atlas.chars.push_back({static_cast<float>(c.x0), static_cast<float>(c.y0),
                               static_cast<float>(c.x1), static_cast<float>(c.y1), c.xoff, c.yoff,
                               c.xadvance});
    return atlas;
}

} // namespace platform::gl
