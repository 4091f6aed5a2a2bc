// Drawing the die faces and the tile pictures.
#include "platform/gl/TextureGenerator.h"

#include "platform/gl/FontFace.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

namespace platform::gl {

using engine::Rgba;

namespace {

// Paints the game's pictures from simple shapes: the die's faces, the atlas of board tiles, a soft
// round spot, the swipe hint and a plain white square. For the atlas, tiles() sets up a Cell for
// each kind and drawTile() chooses what goes in it, while Cell turns -1..1 tile coordinates into
// atlas pixels. Later shapes cover earlier ones, so a tile's base has to be painted before its
// markings. tiles() and tileCell() must keep the same column and row arithmetic, as one places the
// pictures and the other finds them. The font may be null: goal tiles then show dots for digits
// and the hint has no words.
constexpr float PI = std::numbers::pi_v<float>;
constexpr float C = TextureGenerator::CELL;

// Tile kinds, as the board numbers them.
enum Kind {
    // Kinds 1 to 6 have no name here: they are the goal tiles, and drawTile() uses the number
    // itself as the digit to show.
    BLANK = 0,
    NORMAL = 7,
    ICE = 8,
    GEAR_CLOCKWISE = 9,
    GEAR_COUNTER = 10,
    WIND_UP = 11,
    WIND_DOWN = 12,
    WIND_LEFT = 13,
    WIND_RIGHT = 14,
    DESTROY = 15,
    ICE_UP = 16,
    ICE_DOWN = 17,
    ICE_LEFT = 18,
    ICE_RIGHT = 19
};

// Indexed by kind - 1, so only kinds 1 to 6 may look a colour up here.
const Rgba GOAL_COLORS[6] = {{0.86f, 0.27f, 0.25f}, {0.93f, 0.55f, 0.18f}, {0.85f, 0.72f, 0.12f},
                             {0.25f, 0.66f, 0.33f}, {0.22f, 0.47f, 0.85f}, {0.58f, 0.34f, 0.78f}};

// Scales the colour and leaves alpha alone, so a darker shade is as opaque as its source: 0.80 at
// 0.72 gives 0.576.
Rgba shade(Rgba c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
Rgba mixed(Rgba a, Rgba b, float t) { return engine::lerp(a, b, t); }

// A cell's own drawing space: x right, y up (towards +Z), both -1..1 across the tile.
struct Cell {
    // A reference, so a Cell passed by value still draws into the same picture, which must outlive
    // it.
    TextureImage& image;
    // The cell's top left corner in picture pixels.
    float ox, oy;
    float px(float x) const { return ox + (x + 1) * 0.5f * C; }
    // Flipped, because pixel rows run downwards: y = 1 lands on oy, the cell's top edge, and y =
    // -1 on oy + C.
    float py(float y) const { return oy + (1 - y) * 0.5f * C; }
    // One unit is half a cell, so a length of 2 spans the whole tile.
    float len(float d) const { return d * 0.5f * C; }

    // The face inside a bevelled rim, lit from the top left as a sun over the board would:
    // the mesh is flat, so the bevel is painted.
    void base(Rgba face) {
        const float r = 5, x1 = ox + C, y1 = oy + C;
        // Laid under everything, so whatever the later shapes leave bare shows a darker tone of
        // the face and not the picture's background.
        image.fillRect(ox, oy, x1, y1, shade(face, 0.72f));
        // Each side of the rim is a trapezoid made of two triangles, meeting its neighbours along
        // the corner diagonals. The tones fall from 0.92 at the top through 0.84 on the left and
        // 0.64 on the right to 0.56 at the bottom.
        image.fillTriangle(ox, oy, x1, oy, x1 - r, oy + r, shade(face, 0.92f));
        image.fillTriangle(ox, oy, x1 - r, oy + r, ox + r, oy + r, shade(face, 0.92f));
        image.fillTriangle(ox, oy, ox + r, oy + r, ox + r, y1 - r, shade(face, 0.84f));
        image.fillTriangle(ox, oy, ox + r, y1 - r, ox, y1, shade(face, 0.84f));
        image.fillTriangle(x1, oy, x1, y1, x1 - r, y1 - r, shade(face, 0.64f));
        image.fillTriangle(x1, oy, x1 - r, y1 - r, x1 - r, oy + r, shade(face, 0.64f));
        image.fillTriangle(ox, y1, x1 - r, y1 - r, x1, y1, shade(face, 0.56f));
        image.fillTriangle(ox, y1, ox + r, y1 - r, x1 - r, y1 - r, shade(face, 0.56f));
        image.fillRect(ox + r, oy + r, x1 - r, y1 - r, face, 10);
    }
    void circle(float x, float y, float r, Rgba c) { image.fillCircle(px(x), py(y), len(r), c); }
    void line(float x0, float y0, float x1, float y1, float w, Rgba c) {
        image.line(px(x0), py(y0), px(x1), py(y1), len(w), c);
    }
    void triangle(float ax, float ay, float bx, float by, float cx, float cy, Rgba c) {
        image.fillTriangle(px(ax), py(ay), px(bx), py(by), px(cx), py(cy), c);
    }
    // An arrow through the centre along (dx, dy), a unit direction.
    void arrow(float dx, float dy, float size, Rgba c) {
        // The direction turned a quarter turn anticlockwise, which gives the head its width: up
        // (0, 1) becomes (-1, 0).
        float nx = -dy, ny = dx;
        // The shaft runs on to 0.35 of the size while the head starts at 0.2, so the two overlap
        // and no gap shows between them.
        line(-dx * size, -dy * size, dx * size * 0.35f, dy * size * 0.35f, size * 0.32f, c);
        triangle(dx * size, dy * size, dx * size * 0.2f + nx * size * 0.55f,
                 dy * size * 0.2f + ny * size * 0.55f, dx * size * 0.2f - nx * size * 0.55f,
                 dy * size * 0.2f - ny * size * 0.55f, c);
    }
    // (cx, cy) is the tip, not the middle. Both arms start `size` behind it and `size` to either
    // side, so they lean at 45 degrees when (dx, dy) is a unit direction along an axis.
    void chevron(float cx, float cy, float dx, float dy, float size, Rgba c) {
        float nx = -dy, ny = dx;
        line(cx - dx * size + nx * size, cy - dy * size + ny * size, cx, cy, size * 0.35f, c);
        line(cx - dx * size - nx * size, cy - dy * size - ny * size, cx, cy, size * 0.35f, c);
    }
    // The teeth start at 0.7 of the radius, inside the 0.78 disc, so they join it without a seam.
    // The hole goes last because it is paint in the plate's tone, not a real opening.
    void gear(float r, Rgba c, Rgba hole) {
        circle(0, 0, r * 0.78f, c);
        for (int t = 0; t < 8; ++t) {
            float a = 2 * PI * static_cast<float>(t) / 8;
            line(std::cos(a) * r * 0.7f, std::sin(a) * r * 0.7f, std::cos(a) * r, std::sin(a) * r,
                 r * 0.28f, c);
        }
        circle(0, 0, r * 0.3f, hole);
    }
    // An arc around the centre ending in an arrow head; clockwise as seen from above.
    void turnArrow(bool clockwise, float r, Rgba c) {
        const int steps = 24;
        // Angles grow anticlockwise, as y points up. Clockwise runs from 162 degrees down to -54,
        // the other way from 18 up to 234, which makes the two arrows mirror images.
        float start = clockwise ? 0.9f * PI : 0.1f * PI, sweep = clockwise ? -1.2f * PI : 1.2f * PI;
        float lastX = 0, lastY = 0, dirX = 0, dirY = 0;
        for (int i = 0; i < steps; ++i) {
            float a0 = start + sweep * static_cast<float>(i) / steps;
            float a1 = start + sweep * static_cast<float>(i + 1) / steps;
            line(std::cos(a0) * r, std::sin(a0) * r, std::cos(a1) * r, std::sin(a1) * r, 0.09f, c);
            lastX = std::cos(a1) * r;
            lastY = std::sin(a1) * r;
            // After the loop this holds the last chord, which stands in for the arc's tangent
            // where the head is attached.
            dirX = std::cos(a1) - std::cos(a0);
            dirY = std::sin(a1) - std::sin(a0);
        }
        // Not zero for a positive radius: 216 degrees in 24 steps is 9 degrees a chord, about 0.12
        // long at a radius of 0.78.
        float l = std::hypot(dirX, dirY);
        dirX /= l;
        dirY /= l;
        float nx = -dirY, ny = dirX, s = 0.16f;
        triangle(lastX + dirX * s * 1.4f, lastY + dirY * s * 1.4f, lastX + nx * s, lastY + ny * s,
                 lastX - nx * s, lastY - ny * s, c);
    }
    void iceGlints() {
        Rgba glint{1, 1, 1, 0.75f};
        line(-0.7f, 0.25f, -0.25f, 0.7f, 0.07f, glint);
        line(-0.55f, -0.05f, 0.05f, 0.55f, 0.05f, glint);
        line(0.3f, -0.7f, 0.7f, -0.3f, 0.06f, glint);
    }
};

// Right is the default, so kinds that have no direction get it too; drawTile() calls this just for
// the wind and arrowed ice kinds.
void direction(int kind, float& dx, float& dy) {
    dx = dy = 0;
    switch (kind) {
    case WIND_UP:
    case ICE_UP:
        dy = 1;
        break;
    case WIND_DOWN:
    case ICE_DOWN:
        dy = -1;
        break;
    case WIND_LEFT:
    case ICE_LEFT:
        dx = -1;
        break;
    default:
        dx = 1;
        break;
    }
}

// Goal kinds return before the switch. Each path paints its base first, as that covers the whole
// cell.
void drawTile(Cell cell, int kind, const FontFace* font) {
    const Rgba stone{0.80f, 0.76f, 0.68f}, ice{0.70f, 0.88f, 0.97f}, dark{0.17f, 0.17f, 0.2f};
    if (kind >= 1 && kind <= 6) {
        Rgba accent = GOAL_COLORS[kind - 1];
        cell.base(mixed(stone, accent, 0.35f));
        cell.image.fillRing(cell.px(0), cell.py(0), cell.len(0.62f), cell.len(0.74f), accent);
        if (font) {
            // Adding to '0' works because a goal is a single digit: kind 3 gives '3'.
            FontFace::GlyphMask g = font->glyph(static_cast<char32_t>('0' + kind), C * 0.62f);
            // Centres the mask by its own box and leaves the glyph's offsets out, since a lone
            // digit has no baseline to share.
            int x = static_cast<int>(cell.px(0)) - g.width / 2;
            int y = static_cast<int>(cell.py(0)) - g.height / 2;
            cell.image.blendMask(g.coverage.data(), g.width, g.height, x, y, shade(accent, 0.45f));
        } else {
            // As many dots as the goal's number, spread evenly on a circle: for 4 they sit at 0,
            // 90, 180 and 270 degrees.
            for (int i = 0; i < kind; ++i) {
                float a = 2 * PI * static_cast<float>(i) / static_cast<float>(kind);
                cell.circle(std::cos(a) * 0.3f, std::sin(a) * 0.3f, 0.1f, shade(accent, 0.45f));
            }
        }
        return;
    }
    switch (kind) {
    case BLANK:
        cell.base(dark);
        return;
    case NORMAL:
        cell.base(stone);
        return;
    case ICE:
        cell.base(ice);
        cell.iceGlints();
        return;
    case GEAR_CLOCKWISE:
    case GEAR_COUNTER: {
        Rgba plate{0.55f, 0.57f, 0.62f};
        cell.base(plate);
        cell.gear(0.5f, Rgba{0.78f, 0.62f, 0.30f}, shade(plate, 0.7f));
        // The arc at 0.78 passes clear of the teeth, which end at 0.5.
        cell.turnArrow(kind == GEAR_CLOCKWISE, 0.78f, Rgba{0.98f, 0.95f, 0.85f});
        return;
    }
    case WIND_UP:
    case WIND_DOWN:
    case WIND_LEFT:
    case WIND_RIGHT: {
        cell.base(Rgba{0.70f, 0.86f, 0.72f});
        float dx, dy;
        direction(kind, dx, dy);
        // The tips lie half a unit apart along the wind. Each chevron reaches 0.28 back from its
        // tip, so the row covers -0.73 to 0.55 and looks roughly centred.
        for (float at : {-0.45f, 0.05f, 0.55f})
            cell.chevron(dx * at, dy * at, dx, dy, 0.28f, Rgba{0.2f, 0.5f, 0.35f});
        return;
    }
    case DESTROY: {
        Rgba clay{0.66f, 0.47f, 0.34f}, crack = shade(clay, 0.45f);
        cell.base(clay);
        // The first three strokes share end points and form one crack from left to right; the two
        // thinner ones branch off at its bends, so moving a bend means changing three strokes.
        cell.line(-0.8f, 0.1f, -0.2f, 0.2f, 0.06f, crack);
        cell.line(-0.2f, 0.2f, 0.1f, -0.3f, 0.06f, crack);
        cell.line(0.1f, -0.3f, 0.75f, -0.15f, 0.06f, crack);
        cell.line(-0.2f, 0.2f, 0.15f, 0.8f, 0.05f, crack);
        cell.line(0.1f, -0.3f, -0.1f, -0.85f, 0.05f, crack);
        return;
    }
    case ICE_UP:
    case ICE_DOWN:
    case ICE_LEFT:
    case ICE_RIGHT: {
        cell.base(ice);
        cell.iceGlints();
        float dx, dy;
        direction(kind, dx, dy);
        // Drawn after the glints so that they do not cross the arrow.
        cell.arrow(dx, dy, 0.62f, Rgba{0.15f, 0.38f, 0.65f});
        return;
    }
    default:
        // Magenta, unlike the other tiles, makes a kind without a picture easy to spot.
        cell.base(Rgba{1, 0, 1});
        return;
    }
}

} // namespace

TextureImage TextureGenerator::dieFaces() {
    TextureImage image(3 * CELL, 2 * CELL, Rgba{0.96f, 0.94f, 0.88f});
    const Rgba pip{0.12f, 0.12f, 0.16f};
    // Pip places on a 3 x 3 grid (-1..1), as x, y pairs.
    const std::vector<std::vector<std::pair<int, int>>> patterns{
        {{0, 0}},
        {{-1, -1}, {1, 1}},
        {{-1, -1}, {0, 0}, {1, 1}},
        {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}},
        {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}},
        {{-1, -1}, {-1, 0}, {-1, 1}, {1, -1}, {1, 0}, {1, 1}}};
    for (int n = 1; n <= 6; ++n) {
        // Three faces to a row, counted from the top left, to match the die mesh's texture
        // coordinates: 5 goes to column 1, row 1.
        float ox = static_cast<float>(((n - 1) % 3) * CELL),
              oy = static_cast<float>(((n - 1) / 3) * CELL);
        // The single pip of the one is drawn larger than the others.
        float radius = n == 1 ? C * 0.13f : C * 0.095f;
        // Pips stand a quarter of a cell from the centre. The patterns have y pointing up, so it
        // is subtracted to get a pixel row.
        for (auto [x, y] : patterns[static_cast<size_t>(n - 1)])
            image.fillCircle(ox + C / 2 + static_cast<float>(x) * C * 0.25f,
                             oy + C / 2 - static_cast<float>(y) * C * 0.25f, radius, pip);
    }
    return image;
}

TextureImage TextureGenerator::tiles(const FontFace* font) {
    TextureImage image(TILE_COLUMNS * CELL, TILE_ROWS * CELL, Rgba::black());
    for (int kind = 0; kind < TILE_KINDS; ++kind) {
        Cell cell{image, static_cast<float>((kind % TILE_COLUMNS) * CELL),
                  static_cast<float>((kind / TILE_COLUMNS) * CELL)};
        drawTile(cell, kind, font);
    }
    return image;
}

// Gives the cell's lower left corner and its size in texture coordinates. The row has 1 added
// because v is wanted at the cell's lower edge: for the top row that is 1 - height.
void TextureGenerator::tileCell(int kind, float& u, float& v, float& width, float& height) {
    width = 1.0f / TILE_COLUMNS;
    height = 1.0f / TILE_ROWS;
    u = static_cast<float>(kind % TILE_COLUMNS) * width;
    // Row 0 is the top of the picture, where v is 1.
    v = 1 - static_cast<float>(kind / TILE_COLUMNS + 1) * height;
}

TextureImage TextureGenerator::softCircle(int size) {
    TextureImage image(size, size);
    // Both the centre and the radius, so the distance below is 1 where the circle touches the
    // picture's sides.
    float c = static_cast<float>(size) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The half moves the sample to the pixel's middle, which keeps the spot symmetric for
            // odd and even sizes.
            float d =
                std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c) / c;
            // Corners lie further out than 1 and are clamped to clear. The cubic below flattens
            // the fade at both ends: 0.25 becomes about 0.16, while 0.5 stays 0.5.
            float a = std::clamp(1 - d, 0.0f, 1.0f);
            image.blend(x, y, Rgba{1, 1, 1, a * a * (3 - 2 * a)});
        }
    return image;
}

TextureImage TextureGenerator::touchHint(const FontFace* font) {
    const float w = TOUCH_HINT_WIDTH, h = TOUCH_HINT_HEIGHT;
    TextureImage image(TOUCH_HINT_WIDTH, TOUCH_HINT_HEIGHT);
    const Rgba panel{0.08f, 0.11f, 0.16f, 0.85f}, light{0.94f, 0.93f, 0.9f},
        pip{0.15f, 0.15f, 0.18f};
    const Rgba accent{0.99f, 0.84f, 0.36f};
    image.fillRect(4, 4, w - 4, h - 4, panel, 28);
    // A die seen from above, showing three.
    image.fillRect(36, 26, 112, 102, light, 14);
    // The die spans 36 to 112 by 26 to 102, so its centre is (74, 64) and the pips fall on (54,
    // 44), (74, 64) and (94, 84).
    for (float t : {-1.0f, 0.0f, 1.0f}) image.fillCircle(74 + t * 20, 64 + t * 20, 7, pip);
    // A fingertip pressing on it, and the way the swipe goes.
    image.fillCircle(96, 80, 15, accent.withAlpha(0.9f));
    // Ends at 214, just past the head's base at 212, so that the two join.
    image.line(120, 64, 214, 64, 9, accent);
    image.fillTriangle(212, 42, 212, 86, 246, 64, accent);
    if (!font) return image;
    // The words, letter by letter along one baseline.
    const float size = 34;
    // Letters stand on the baseline, so it is set below the middle, by 34 x 0.35 = 11.9 pixels, to
    // make the line look centred in height.
    const float baseline = h / 2 + size * 0.35f;
    font->setLine("Swipe a die to roll it", size, {0.32f, 0.08f}, 270,
                  [&](const FontFace::GlyphMask& g, float pen) {
                      // Pen and baseline are cut to whole pixels before the glyph's own offsets
                      // are added, so every letter keeps the same baseline row.
                      image.blendMask(g.coverage.data(), g.width, g.height,
                                      static_cast<int>(pen) + g.offsetX,
                                      static_cast<int>(baseline) + g.offsetY, light);
                  });
    return image;
}

// A shader that multiplies by its texture gets 1 in each channel here, so the colour passes
// through unchanged.
TextureImage TextureGenerator::white() { return TextureImage(4, 4, Rgba::white()); }

} // namespace platform::gl
