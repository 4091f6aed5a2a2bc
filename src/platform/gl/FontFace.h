// FontFace: a TrueType font read with stb_truetype — glyph masks and a baked atlas for text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::gl {

class FontFace {
public:
    // The game's font: installed beside the game, else where it was found when building.
    static std::filesystem::path defaultPath();
    // Loads a font file; nullptr with `error` set when it is missing or not a font.
    static std::unique_ptr<FontFace> load(const std::filesystem::path& file, std::string* error);
    ~FontFace();

    struct GlyphMask {
        int width = 0, height = 0, offsetX = 0, offsetY = 0; // offsets from the pen, y down
        std::vector<std::uint8_t> coverage;
    };
    // One character's coverage at a pixel height.
    GlyphMask glyph(char32_t character, float pixelHeight) const;

    // How a line of pictured text is set letter by letter: a space's width and the gap after
    // each letter, as shares of the pixel height.
    struct Spacing {
        float space, gap;
    };
    // Gives each letter of the line, with the pen where it stands, to `place`, the pen
    // starting at `pen`; returns where the pen ends.
    template <class Place>
    float setLine(std::string_view line, float pixelHeight, Spacing spacing, float pen,
                  Place&& place) const {
        for (char c : line) {
            if (c == ' ') {
                pen += pixelHeight * spacing.space;
                continue;
            }
            GlyphMask g = glyph(static_cast<char32_t>(c), pixelHeight);
            place(g, pen);
            pen += static_cast<float>(g.width + g.offsetX) + pixelHeight * spacing.gap;
        }
        return pen;
    }

    // The printable ASCII characters baked into one coverage atlas at a pixel height.
    struct BakedChar {
        float x0, y0, x1, y1;            // in the atlas, pixels
        float offsetX, offsetY, advance; // from the pen, y down
    };
    struct Atlas {
        int width = 0, height = 0;
        float pixelHeight = 0, ascent = 0;
        std::vector<std::uint8_t> coverage;
        std::vector<BakedChar> chars; // for ' ' (32) to '~' (126)
    };
    // Empty pixels between neighbouring glyphs of the atlas.
    static constexpr int GLYPH_GAP = 8;
    Atlas bake(float pixelHeight, int atlasSize = 512) const;

private:
    FontFace() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform::gl
