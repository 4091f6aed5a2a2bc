// The icon's shapes and the two ways of putting them down.
#include "platform/gl/GameIcon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform::gl {

using engine::Rgba;
using engine::Vec2;

namespace {

constexpr float PI = 3.14159265f;

// Twice the signed area of the triangle a and b span; its sign tells on which side of a the vector
// b lies. draw() uses it for both winding and the inside test.
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// A rounded square: the icon's ground.
std::vector<Vec2> roundedSquare(float inset, float radius) {
    std::vector<Vec2> points;
    // The centres of the corner arcs, not the corners themselves, in the order top right, bottom
    // right, bottom left, top left with y down. The straight sides come from joining one arc's end
    // to the next one's start.
    const Vec2 corners[] = {{1 - inset - radius, inset + radius},
                            {1 - inset - radius, 1 - inset - radius},
                            {inset + radius, 1 - inset - radius},
                            {inset + radius, inset + radius}};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= 8; ++i) {
            // Corner c sweeps from (c - 1) * 90 to c * 90 degrees in 9 points, 36 in all. For
            // inset 0.03 and radius 0.17 the first centre is (0.8, 0.2) and the first point (0.8,
            // 0.03).
            float angle = (static_cast<float>(c) - 1 + static_cast<float>(i) / 8) * PI / 2;
            points.push_back(corners[c] + Vec2(std::cos(angle), std::sin(angle)) * radius);
        }
    return points;
}

// A face seen at an angle: `corner` plus `across` and `down` spans it.
struct Face {
    Vec2 corner, across, down;
    Vec2 at(float u, float v) const { return corner + across * u + down * v; }
    std::vector<Vec2> quad(float shrink) const {
        // Shrinks about the face's middle: 0.93 gives corners at 0.035 and 0.965, leaving a strip
        // where the dark rim shows through.
        float a = (1 - shrink) / 2, b = 1 - a;
        return {at(a, a), at(b, a), at(b, b), at(a, b)};
    }
    // A pip: a circle on the face, an ellipse on the icon.
    std::vector<Vec2> pip(float u, float v, float radius) const {
        std::vector<Vec2> points;
        for (int i = 0; i < 32; ++i) {
            float angle = static_cast<float>(i) * 2 * PI / 32;
            points.push_back(at(u + std::cos(angle) * radius, v + std::sin(angle) * radius));
        }
        return points;
    }
};

// Where the pips of a face showing `n` sit, in the face's own square.
std::vector<Vec2> pipsOf(int n) {
    constexpr float lo = 0.26f, mid = 0.5f, hi = 0.74f;
    switch (n) {
    case 1: return {{mid, mid}};
    case 3: return {{lo, lo}, {mid, mid}, {hi, hi}};
    case 5: return {{lo, lo}, {hi, lo}, {mid, mid}, {lo, hi}, {hi, hi}};
    // Only the three numbers the icon shows have a pattern; others give a face without pips.
    default: return {};
    }
}

} // namespace

// Shapes lie in a unit square with y down and are stored back to front, since draw() and svg()
// paint them in this order. Each must be convex, because the inside test in draw() works only for
// convex outlines.
GameIcon::GameIcon() {
    const Rgba ground{0.30f, 0.56f, 0.31f}, tileTop{0.87f, 0.55f, 0.50f}, tileSide{0.55f, 0.33f, 0.30f},
        tileFront{0.44f, 0.26f, 0.24f}, edge{0.16f, 0.16f, 0.19f}, pip{0.12f, 0.12f, 0.16f};
    shapes_.push_back({roundedSquare(0.03f, 0.17f), ground});

    // The goal tile the die rests on, with its two near sides.
    const Vec2 tileLeft{0.10f, 0.70f}, tileBack{0.5f, 0.47f}, tileRight{0.90f, 0.70f},
        tileNear{0.5f, 0.93f}, thick{0, 0.05f};
    shapes_.push_back({{tileLeft, tileNear, tileNear + thick, tileLeft + thick}, tileSide});
    shapes_.push_back({{tileNear, tileRight, tileRight + thick, tileNear + thick}, tileFront});
    shapes_.push_back({{tileLeft, tileBack, tileRight, tileNear}, tileTop});

    // The die: an isometric cube whose bottom sits on the tile's middle. `near` is the top
    // corner nearest the eye, where the three faces shown meet.
    constexpr float half = 0.27f, side = half / 0.866f; // half its width on the icon; an edge
    const Vec2 vertical{0, side}, base{0.5f, 0.70f};
    // With these numbers nearBottom is at y = 0.856, `near` at 0.544 and `back` at 0.232, all at x
    // = 0.5.
    const Vec2 nearBottom = base + Vec2{0, side / 2}, near = nearBottom - vertical;
    const Vec2 back = near - Vec2{0, side}, left = near + Vec2{-half, -side / 2},
               right = near + Vec2{half, -side / 2};
    // Its shadow on the tile, cast back and to the right.
    const Vec2 cast{0.07f, -0.02f};
    // The four corners of the cube's bottom face, shifted by `cast`. It is added before the die,
    // which covers most of it.
    shapes_.push_back({{nearBottom + cast, right + vertical + cast, back + vertical + cast,
                        left + vertical + cast},
                       Rgba{0, 0, 0, 0.28f}});
    // A dark rim around it, which shows between its faces as their edges.
    std::vector<Vec2> rim;
    const Vec2 middle = near + vertical * 0.5f - Vec2{0, side / 4};
    // The cube's six outer corners in order around it, pushed 4% away from `middle`; at the left
    // and right corners that is about 0.011 of the icon's width.
    for (Vec2 p : {back, right, right + vertical, nearBottom, left + vertical, left})
        rim.push_back(middle + (p - middle) * 1.04f);
    shapes_.push_back({rim, edge});

    // Each face is spanned from one corner by two edges: here `left` plus both edges lands on
    // `right`, closing the top.
    const Face topFace{left, back - left, near - left};
    const Face leftFace{left, near - left, vertical};
    const Face rightFace{near, right - near, vertical};
    const struct {
        // Refers to the local faces above, so the table must not outlive them.
        const Face& face;
        Rgba color;
        int pips;
    } shown[] = {{topFace, {0.97f, 0.96f, 0.92f}, 5},
                 {leftFace, {0.86f, 0.84f, 0.79f}, 1},
                 {rightFace, {0.73f, 0.71f, 0.67f}, 3}};
    for (const auto& s : shown) {
        shapes_.push_back({s.face.quad(0.93f), s.color});
        for (Vec2 at : pipsOf(s.pips)) shapes_.push_back({s.face.pip(at.x, at.y, 0.1f), pip});
    }
}

// Paints each shape over the ones before it, weighting a pixel by how many of its 16 sample points
// fall inside; this smooths the edges at any size.
TextureImage GameIcon::draw(int size) const {
    TextureImage image(size, size);
    constexpr int GRID = 4; // samples per pixel along each axis
    const float scale = static_cast<float>(size);
    for (const Shape& shape : shapes_) {
        std::vector<Vec2> points;
        float minX = scale, minY = scale, maxX = 0, maxY = 0, area = 0;
        for (Vec2 p : shape.points) {
            points.push_back(p * scale);
            minX = std::min(minX, p.x * scale);
            maxX = std::max(maxX, p.x * scale);
            minY = std::min(minY, p.y * scale);
            maxY = std::max(maxY, p.y * scale);
        }
        // The shoelace sum: only its sign matters. It tells which way round the points run, so
        // shapes may list them in either direction.
        for (size_t i = 0; i < points.size(); ++i)
            area += cross(points[i], points[(i + 1) % points.size()]);
        const float winding = area < 0 ? -1.0f : 1.0f;
        auto inside = [&](Vec2 p) {
            for (size_t i = 0; i < points.size(); ++i) {
                Vec2 a = points[i], b = points[(i + 1) % points.size()];
                // Outside as soon as the point is on the wrong side of one edge; points exactly on
                // an edge count as inside.
                if (cross(b - a, p - a) * winding < 0) return false;
            }
            return true;
        };
        // The shape's bounding box, cut to the image, limits the pixels that need testing.
        const int x0 = std::max(0, static_cast<int>(minX)), x1 = std::min(size - 1, static_cast<int>(maxX));
        const int y0 = std::max(0, static_cast<int>(minY)), y1 = std::min(size - 1, static_cast<int>(maxY));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                int hits = 0;
                for (int sy = 0; sy < GRID; ++sy)
                    for (int sx = 0; sx < GRID; ++sx)
                        hits += inside({static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / GRID,
                                        static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / GRID});
                if (hits) image.blend(x, y, shape.color, static_cast<float>(hits) / (GRID * GRID));
            }
    }
    return image;
}

// Writes the same shapes, in the same order, scaled to a 256 by 256 view; smoothing the edges is
// left to whatever shows the SVG.
std::string GameIcon::svg() const {
    // Clamped first so that each channel fits two hex digits: 0.56 becomes 142.8, then 143,
    // written 8f.
    auto channel = [](float c) { return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)); };
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
                       "viewBox=\"0 0 256 256\">\n";
    char buffer[64];
    for (const Shape& shape : shapes_) {
        text += "  <polygon points=\"";
        for (size_t i = 0; i < shape.points.size(); ++i) {
            std::snprintf(buffer, sizeof buffer, "%s%.2f,%.2f", i ? " " : "",
                          static_cast<double>(shape.points[i].x * 256),
                          static_cast<double>(shape.points[i].y * 256));
            text += buffer;
        }
        std::snprintf(buffer, sizeof buffer, "\" fill=\"#%02x%02x%02x\"", channel(shape.color.r),
                      channel(shape.color.g), channel(shape.color.b));
        text += buffer;
        // The fill colour holds no alpha, so a translucent shape such as the die's shadow needs
        // its own opacity attribute.
        if (shape.color.a < 1) {
            std::snprintf(buffer, sizeof buffer, " fill-opacity=\"%.2f\"", static_cast<double>(shape.color.a));
            text += buffer;
        }
        text += "/>\n";
    }
    return text + "</svg>\n";
}

} // namespace platform::gl
