// Drawing antialiased shapes into CPU pictures by signed distance.
#include "platform/gl/TextureImage.h"

#include <algorithm>
#include <cmath>

namespace platform::gl {

using engine::Rgba;

namespace {
// Clamping comes first so that a value outside 0..1 saturates instead of wrapping in the byte.
// Halves round up, so 0.5 gives 127.5 and is stored as 128.
std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
// Distances are in pixels and negative inside a shape. A centre half a pixel or more inside gets
// 1, one exactly on the edge 0.5, and one half a pixel or more outside 0, which makes the
// one-pixel soft edge.
float coverageOf(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }
} // namespace

TextureImage::TextureImage(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height) * 4) {
    const std::uint8_t bytes[4] = {toByte(fill.r), toByte(fill.g), toByte(fill.b), toByte(fill.a)};
    // The vector starts out zeroed, so a fill whose four bytes are all zero needs no writing.
    if (bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 0 && bytes[3] == 0) return;
    for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(bytes, bytes + 4, &pixels_[i]);
}

// Unlike blend, this does no bounds check: x and y must already lie inside the picture.
Rgba TextureImage::pixel(int x, int y) const {
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return {pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f,
            pixels_[i + 3] / 255.0f};
}

// Pixels outside the picture are dropped here, which lets shapes and masks hang over the edges.
void TextureImage::blend(int x, int y, Rgba color, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float a = std::clamp(color.a * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    if (a >= 1) {
        // Opaque paint covers what was there: the same bytes as the blend below, without it
        // (most of a picture's pixels, and the start of a phone's browser waits for them).
        pixels_[i] = toByte(color.r);
        pixels_[i + 1] = toByte(color.g);
        pixels_[i + 2] = toByte(color.b);
        pixels_[i + 3] = 255;
        return;
    }
    Rgba old = pixel(x, y);
    // Source-over with colours stored unmultiplied by alpha, hence the division by the resulting
    // alpha in mix. Paint of alpha 0.5 over an old alpha of 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, and
    // the two colours count 0.5 to 0.25.
    float outA = a + old.a * (1 - a);
    auto mix = [&](float src, float dst) {
        return outA > 0 ? (src * a + dst * old.a * (1 - a)) / outA : 0.0f;
    };
    pixels_[i] = toByte(mix(color.r, old.r));
    pixels_[i + 1] = toByte(mix(color.g, old.g));
    pixels_[i + 2] = toByte(mix(color.b, old.b));
    pixels_[i + 3] = toByte(outA);
}

template <class Distance>
void TextureImage::fillShape(float x0, float y0, float x1, float y1, Distance d, Rgba color) {
    // The box grows by a pixel on each side to hold the soft edge, then is cut to the picture. A
    // shape wholly outside leaves an empty range, so neither loop paints anything.
    int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    int ix1 = std::min(width_ - 1, static_cast<int>(std::ceil(x1)) + 1);
    int iy1 = std::min(height_ - 1, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            // Distances are taken at the pixel's centre, half a pixel in from its corner
            // coordinates.
            float c = coverageOf(d(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
            if (c > 0) blend(x, y, color, c);
        }
}

void TextureImage::fillRect(float x0, float y0, float x1, float y1, Rgba color, float radius) {
    float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hx = (x1 - x0) / 2, hy = (y1 - y0) / 2;
    fillShape(
        x0, y0, x1, y1,
        [=](float x, float y) {
            // Taking absolute values folds the rectangle into one quadrant, with q measured from
            // the centre of that corner's rounding. For a 20 x 20 square of radius 5, a point on
            // the middle of the right edge has qx = 5 and qy = -5, so the result is 5 + 0 - 5 = 0;
            // the sharp corner itself gives about 7.07 - 5 = 2.07 and stays unpainted.
            float qx = std::abs(x - cx) - hx + radius, qy = std::abs(y - cy) - hy + radius;
            // Inside the straight part of the edges there is nothing to measure (and a
            // square root per pixel is most of the cost of drawing a picture).
            float outside =
                qx > 0 || qy > 0 ? std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) : 0.0f;
            return outside + std::min(std::max(qx, qy), 0.0f) - radius;
        },
        color);
}

void TextureImage::fillCircle(float cx, float cy, float radius, Rgba color) {
    fillShape(
        cx - radius, cy - radius, cx + radius, cy + radius,
        [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; }, color);
}

void TextureImage::fillRing(float cx, float cy, float inner, float outer, Rgba color) {
    // The ring is a band around its middle radius. With inner 10 and outer 14, mid is 12 and half
    // is 2, so a point 10 from the centre gives |10 - 12| - 2 = 0, exactly on the edge.
    float mid = (inner + outer) / 2, half = (outer - inner) / 2;
    fillShape(
        cx - outer, cy - outer, cx + outer, cy + outer,
        [=](float x, float y) { return std::abs(std::hypot(x - cx, y - cy) - mid) - half; }, color);
}

void TextureImage::line(float x0, float y0, float x1, float y1, float width, Rgba color) {
    float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    fillShape(
        std::min(x0, x1) - width, std::min(y0, y1) - width, std::max(x0, x1) + width,
        std::max(y0, y1) + width,
        [=](float x, float y) {
            // t is the nearest point along the segment; clamping it to the ends makes the caps
            // round. A segment of no length keeps t at 0 and comes out as a dot of diameter
            // `width`.
            float t =
                len2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0f, 1.0f) : 0.0f;
            return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) - width / 2;
        },
        color);
}

void TextureImage::fillTriangle(float ax, float ay, float bx, float by, float cx, float cy,
                                Rgba color) {
    // Distance to a triangle: the largest signed distance to its three edge lines.
    float area = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    // The sign of the area tells which way round the corners were given. Multiplying by it keeps
    // the inside negative for either order.
    float s = area < 0 ? -1.0f : 1.0f;
    auto edge = [s](float px, float py, float qx, float qy, float x, float y) {
        float ex = qx - px, ey = qy - py, len = std::hypot(ex, ey);
        return s * ((x - px) * ey - (y - py) * ex) / len;
    };
    fillShape(
        std::min({ax, bx, cx}), std::min({ay, by, cy}), std::max({ax, bx, cx}),
        std::max({ay, by, cy}),
        [=](float x, float y) {
            return std::max({edge(ax, ay, bx, by, x, y), edge(bx, by, cx, cy, x, y),
                             edge(cx, cy, ax, ay, x, y)});
        },
        color);
}

// Mask rows must be packed with no padding, since the row step is maskWidth itself. x and y may be
// negative, as blend drops what falls outside.
void TextureImage::blendMask(const std::uint8_t* mask, int maskWidth, int maskHeight, int x, int y,
                             Rgba color) {
    for (int my = 0; my < maskHeight; ++my)
        for (int mx = 0; mx < maskWidth; ++mx) {
            std::uint8_t c = mask[my * maskWidth + mx];
            if (c) blend(x + mx, y + my, color, c / 255.0f);
        }
}

namespace {
// Where a destination pixel's centre falls between two source pixels along one axis.
struct Tap {
    int first, second;
    int weight; // of `second`, out of 256
};
std::vector<Tap> taps(int from, int to) {
    std::vector<Tap> result(static_cast<size_t>(to));
    for (int i = 0; i < to; ++i) {
        // Maps a destination centre to source pixel indices. From 5 pixels to 2, i = 0 gives u =
        // 0.75, so pixels 0 and 1 with weight 192; i = 1 gives u = 3.25, so pixels 3 and 4 with
        // weight 64.
        float u =
            (static_cast<float>(i) + 0.5f) * static_cast<float>(from) / static_cast<float>(to) -
            0.5f;
        float base = std::floor(u);
        int first = static_cast<int>(base);
        // At the borders both indices clamp to the same pixel, so a one-pixel axis reads pixel 0
        // twice and stays in range.
        result[static_cast<size_t>(i)] = {std::clamp(first, 0, from - 1),
                                          std::clamp(first + 1, 0, from - 1),
                                          static_cast<int>(std::lround((u - base) * 256))};
    }
    return result;
}
} // namespace

TextureImage TextureImage::halved() const {
    TextureImage half(std::max(1, width_ / 2), std::max(1, height_ / 2));
    // The taps are worked out once per axis and shared by every row and column.
    const auto across = taps(width_, half.width_), down = taps(height_, half.height_);
    const auto at = [&](int x, int y, int k) {
        return static_cast<int>(pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) +
                                         static_cast<size_t>(x)) *
                                            4 +
                                        static_cast<size_t>(k)]);
    };
    auto out = half.pixels_.begin();
    // Rows outside, columns inside, channels innermost: this must match the layout of pixels_,
    // because `out` simply advances. Each channel is averaged alone, so colour is not weighted by
    // alpha.
    for (const Tap& v : down)
        for (const Tap& u : across)
            for (int k = 0; k < 4; ++k) {
                int top = at(u.first, v.first, k) * (256 - u.weight) +
                          at(u.second, v.first, k) * u.weight;
                int bottom = at(u.first, v.second, k) * (256 - u.weight) +
                             at(u.second, v.second, k) * u.weight;
                // The weights multiply to 256 * 256 = 1 << 16, so adding 1 << 15 before the shift
                // rounds to nearest. The largest sum, 255 * 65536, fits a 32-bit int.
                int sum = top * (256 - v.weight) + bottom * v.weight;
                *out++ = static_cast<std::uint8_t>((sum + (1 << 15)) >> 16);
            }
    return half;
}

std::vector<TextureImage> TextureImage::mipLevels() const {
    std::vector<TextureImage> levels{*this};
    // Each level is made from the one before, not from the original: 5 x 3 gives 2 x 1, then 1 x
    // 1. A side that reaches 1 stays there while the other keeps halving.
    while (levels.back().width_ > 1 || levels.back().height_ > 1)
        levels.push_back(levels.back().halved());
    return levels;
}

} // namespace platform::gl
