// Drawing tiles, dice, arrows, keys and captions into small pictures.
#include "platform/gl/BoardSketch.h"

#include "platform/gl/FontFace.h"
#include "platform/gl/TextureGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace platform::gl {

using engine::Rgba;

namespace {
constexpr float PI = std::numbers::pi_v<float>;
Rgba shade(Rgba c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
} // namespace

BoardSketch::BoardSketch(TextureImage& image, const FontFace* font, const TextureImage& tiles)
    : image_(image), font_(font), tiles_(tiles) {}

// Kinds outside 0..5 take the nearest end's tint, so the index stays within the table. The six
// tints are the colours BuiltinMaterials::addTo gives the dice materials, so a change here belongs
// there too. Kind 1 gives a red of 0.96 * 0.62 = 0.595. The result is opaque; die() puts its own
// alpha on it.
Rgba BoardSketch::dieColor(int kind) {
    // The dice materials' tints over the light face of the die picture.
    static const Rgba tints[6] = {{1, 1, 1},        {0.62f, 0.62f, 0.6f},
                                  {0.72f, 0.9f, 1}, {0.95f, 0.78f, 0.45f},
                                  {1, 0.55f, 0.4f}, {0.85f, 0.95f, 0.92f}};
    const Rgba face{0.96f, 0.94f, 0.88f};
    Rgba t = tints[std::clamp(kind, 0, 5)];
    return {face.r * t.r, face.g * t.g, face.b * t.b, 1};
}

// `kind` is not clamped: it picks the atlas cell by column and row, so it must be one the atlas
// holds. Position and size are rounded to whole pixels, and the size is at least 1, which also
// keeps the division for `step` from zero.
void BoardSketch::tile(int kind, float x, float y, float size) {
    const int cell = TextureGenerator::CELL;
    const int sx = (kind % TextureGenerator::TILE_COLUMNS) * cell;
    const int sy = (kind / TextureGenerator::TILE_COLUMNS) * cell;
    const int x0 = static_cast<int>(std::lround(x)), y0 = static_cast<int>(std::lround(y));
    const int n = std::max(1, static_cast<int>(std::lround(size)));
    // Each pixel averages the atlas cell's pixels under it: small tiles stay smooth.
    const float step = static_cast<float>(cell) / static_cast<float>(n);
    for (int py = 0; py < n; ++py)
        for (int px = 0; px < n; ++px) {
            // The range of atlas pixels under this picture pixel. With a 128-pixel cell drawn at
            // 48, `step` is 2.67: pixel 0 averages columns 0 and 1, pixel 1 columns 2 to 4.
            const int ax0 = sx + static_cast<int>(static_cast<float>(px) * step);
            const int ay0 = sy + static_cast<int>(static_cast<float>(py) * step);
            // When a tile is drawn larger than its cell, `step` is below 1 and the range could be
            // empty; the max keeps at least one atlas pixel in it.
            const int ax1 =
                std::max(ax0 + 1, sx + static_cast<int>(static_cast<float>(px + 1) * step));
            const int ay1 =
                std::max(ay0 + 1, sy + static_cast<int>(static_cast<float>(py + 1) * step));
            float r = 0, g = 0, b = 0, a = 0;
            int count = 0;
            // Stopping at the cell's edge keeps the neighbouring tile's colours out of the
            // average.
            for (int ay = ay0; ay < std::min(ay1, sy + cell); ++ay)
                for (int ax = ax0; ax < std::min(ax1, sx + cell); ++ax) {
                    Rgba c = tiles_.pixel(ax, ay);
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    a += c.a;
                    ++count;
                }
            if (count == 0) continue;
            const float k = 1.0f / static_cast<float>(count);
            image_.blend(x0 + px, y0 + py, Rgba{r * k, g * k, b * k, a * k});
        }
}

// Painted from back to front: an offset shadow, a darker body, then the lighter top. The top is
// inset unevenly: at size 100 the body shows 5 pixels above it, 6 at each side and 9 below, which
// reads as thickness.
void BoardSketch::die(int kind, int top, float cx, float cy, float size, float alpha) {
    const float h = size / 2;
    const Rgba body = dieColor(kind);
    image_.fillRect(cx - h + size * 0.04f, cy - h + size * 0.08f, cx + h + size * 0.04f,
                    cy + h + size * 0.08f, Rgba{0, 0, 0, 0.35f * alpha}, size * 0.18f);
    image_.fillRect(cx - h, cy - h, cx + h, cy + h, shade(body, 0.8f).withAlpha(alpha),
                    size * 0.18f);
    image_.fillRect(cx - h * 0.88f, cy - h * 0.9f, cx + h * 0.88f, cy + h * 0.82f,
                    body.withAlpha(alpha), size * 0.15f);
    // A `top` outside 1..6 leaves the face blank, and the check also guards the pattern index
    // below.
    if (top < 1 || top > 6) return;
    // Pip places in steps of a quarter of the die's size from its centre, with y upwards; the loop
    // subtracts y because picture rows grow downwards. Entry top - 1 belongs to face `top`.
    static const std::vector<std::vector<std::pair<int, int>>> patterns{
        {{0, 0}},
        {{-1, -1}, {1, 1}},
        {{-1, -1}, {0, 0}, {1, 1}},
        {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}},
        {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}},
        {{-1, -1}, {-1, 0}, {-1, 1}, {1, -1}, {1, 0}, {1, 1}}};
    const float radius = top == 1 ? size * 0.12f : size * 0.085f;
    const Rgba pip{0.12f, 0.12f, 0.16f, alpha};
    for (auto [x, y] : patterns[static_cast<size_t>(top - 1)])
        image_.fillCircle(cx + static_cast<float>(x) * size * 0.25f,
                          cy - static_cast<float>(y) * size * 0.25f, radius, pip);
}

void BoardSketch::selection(float cx, float cy, float size, Rgba color) {
    image_.fillRing(cx, cy, size * 0.8f, size * 0.9f, color);
}

void BoardSketch::arrow(float x0, float y0, float x1, float y1, float width, Rgba color) {
    float dx = x1 - x0, dy = y1 - y0;
    const float length = std::hypot(dx, dy);
    // Without a length there is no direction to divide out, so nothing is drawn.
    if (length <= 0) return;
    dx /= length;
    dy /= length;
    // For an arrow from (0, 0) to (100, 0) of width 10, the head is 22 long and 33 wide, with its
    // base at x = 78. The shaft ends at 82.4, inside the head, so no gap shows at the join.
    const float head = width * 2.2f, nx = -dy, ny = dx;
    image_.line(x0, y0, x1 - dx * head * 0.8f, y1 - dy * head * 0.8f, width, color);
    image_.fillTriangle(x1, y1, x1 - dx * head + nx * head * 0.75f,
                        y1 - dy * head + ny * head * 0.75f, x1 - dx * head - nx * head * 0.75f,
                        y1 - dy * head - ny * head * 0.75f, color);
}

// The arc is 28 straight pieces over 198 degrees. Clockwise it runs from -144 to 54 degrees; the
// other way it runs from -36 to -234, the mirror image.
void BoardSketch::turn(float cx, float cy, float radius, bool clockwise, float width, Rgba color) {
    // Picture y grows downwards, so a clockwise turn on screen has a growing angle.
    const int steps = 28;
    const float start = clockwise ? -0.8f * PI : -0.2f * PI;
    const float sweep = clockwise ? 1.1f * PI : -1.1f * PI;
    float lastX = 0, lastY = 0, dirX = 0, dirY = 0;
    for (int i = 0; i < steps; ++i) {
        const float a0 = start + sweep * static_cast<float>(i) / steps;
        const float a1 = start + sweep * static_cast<float>(i + 1) / steps;
        image_.line(cx + std::cos(a0) * radius, cy + std::sin(a0) * radius,
                    cx + std::cos(a1) * radius, cy + std::sin(a1) * radius, width, color);
        lastX = cx + std::cos(a1) * radius;
        lastY = cy + std::sin(a1) * radius;
        // The last pass leaves the direction of the final piece here, which is the way the
        // arrowhead points.
        dirX = std::cos(a1) - std::cos(a0);
        dirY = std::sin(a1) - std::sin(a0);
    }
    const float l = std::hypot(dirX, dirY);
    dirX /= l;
    dirY /= l;
    // The head's base is centred on the arc's end and its tip lies beyond it: for width 5 the base
    // is 22 wide and the tip 13.2 further on.
    const float s = width * 2.2f, nx = -dirY, ny = dirX;
    image_.fillTriangle(lastX + dirX * s * 1.2f, lastY + dirY * s * 1.2f, lastX + nx * s,
                        lastY + ny * s, lastX - nx * s, lastY - ny * s, color);
}

void BoardSketch::key(float x, float y, float w, float h, std::string_view label, float arrowDx,
                      float arrowDy, bool pressed) {
    const Rgba rim{0.55f, 0.58f, 0.64f},
        cap = pressed ? Rgba{0.99f, 0.84f, 0.36f} : Rgba{0.93f, 0.94f, 0.96f};
    // Only the cap moves when pressed; the rim under it stays. On a key 100 high the cap's lower
    // edge goes from 90 to 96, so the rim showing beneath shrinks from 10 to 4.
    const float sink = pressed ? h * 0.06f : 0;
    image_.fillRect(x, y + h * 0.08f, x + w, y + h, shade(rim, 0.7f), h * 0.16f);
    image_.fillRect(x, y + sink, x + w, y + h * 0.9f + sink, cap, h * 0.16f);
    const Rgba ink{0.16f, 0.18f, 0.24f};
    const float mx = x + w / 2, my = y + h * 0.45f + sink;
    // An arrow takes precedence over a label. Its direction is in picture axes, so arrowDy = -1
    // points up, and a unit vector gives an arrow 2 * s long, centred on the cap.
    if (arrowDx != 0 || arrowDy != 0) {
        const float s = std::min(w, h) * 0.28f;
        arrow(mx - arrowDx * s, my - arrowDy * s, mx + arrowDx * s, my + arrowDy * s, s * 0.28f,
              ink);
    } else if (!label.empty()) {
        const float size = h * 0.42f;
        // The baseline goes 0.36 of the text size below the cap's middle, so that the letters,
        // which stand on it, look centred.
        text(label, mx, my + size * 0.36f, size, ink);
    }
}

void BoardSketch::finger(float cx, float cy, float size) {
    const Rgba skin{0.99f, 0.84f, 0.36f, 0.92f};
    image_.fillRing(cx, cy, size * 0.55f, size * 0.68f, Rgba{1, 1, 1, 0.7f});
    image_.fillCircle(cx, cy, size * 0.42f, skin);
}

namespace {
constexpr FontFace::Spacing SKETCH_SPACING{0.3f, 0.035f};
}

// Runs the same layout as text() with a placer that draws nothing. The pen starts at 0, so where
// it ends is the width, including the gap after the last letter. Every glyph is still rasterised,
// so measuring is not free.
float BoardSketch::textWidth(std::string_view line, float pixelHeight) const {
    if (!font_) return 0;
    return font_->setLine(line, pixelHeight, SKETCH_SPACING, 0,
                          [](const FontFace::GlyphMask&, float) {});
}

float BoardSketch::text(std::string_view line, float cx, float baseline, float pixelHeight,
                        Rgba color) {
    if (!font_) return 0;
    // Measuring must use the same height and spacing as the drawing below, or the line would sit
    // off centre.
    const float width = textWidth(line, pixelHeight);
    font_->setLine(line, pixelHeight, SKETCH_SPACING, cx - width / 2,
                   [&](const FontFace::GlyphMask& g, float pen) {
                       // The mask's offsets run from the pen on the baseline to its top-left
                       // corner, with y down, so a letter above the baseline has a negative
                       // offsetY. Pen and baseline are cut to whole pixels.
                       image_.blendMask(g.coverage.data(), g.width, g.height,
                                        static_cast<int>(pen) + g.offsetX,
                                        static_cast<int>(baseline) + g.offsetY, color);
                   });
    return width;
}

} // namespace platform::gl
