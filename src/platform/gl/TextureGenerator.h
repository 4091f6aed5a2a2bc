// TextureGenerator: the game's pictures, drawn in code — die faces and the tile kinds.
#pragma once

#include "platform/gl/TextureImage.h"

namespace platform::gl {

class FontFace;

class TextureGenerator {
public:
    static constexpr int CELL = 128;       // pixels per face or tile picture
    static constexpr int TILE_COLUMNS = 4; // the tile atlas holds kinds 0..19 in 4 x 5 cells
    static constexpr int TILE_ROWS = 5;
    static constexpr int TILE_KINDS = 20;
    // Changes whenever a drawing does, so pictures kept from before are drawn again.
    static constexpr int VERSION = 1;

    // Six die faces in a 3 x 2 atlas (1 2 3 / 4 5 6), light faces with dark pips.
    static TextureImage dieFaces();
    // One picture per tile kind; goal tiles show their number (drawn with `font` when given).
    static TextureImage tiles(const FontFace* font);
    // The part of the tile atlas that shows a kind, as x, y, width, height in texture
    // coordinates (v grows upwards).
    static void tileCell(int kind, float& u, float& v, float& width, float& height);
    // A soft round spot (for pulses and glows) and a plain white picture.
    static TextureImage softCircle(int size = 64);
    // The touch-control hint: a finger swiping a die, and the words when `font` is given.
    static TextureImage touchHint(const FontFace* font);
    static constexpr int TOUCH_HINT_WIDTH = 640, TOUCH_HINT_HEIGHT = 128;
    static TextureImage white();
};

} // namespace platform::gl
