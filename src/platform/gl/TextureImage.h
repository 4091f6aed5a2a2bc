// TextureImage: an RGBA8 picture on the CPU (row 0 at the top), with antialiased drawing.
#pragma once

#include "engine/math/Rgba.h"

#include <cstdint>
#include <vector>

namespace platform::gl {

class TextureImage {
public:
    TextureImage() = default;
    TextureImage(int width, int height, engine::Rgba fill = engine::Rgba::clear());

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::vector<std::uint8_t>& pixels() { return pixels_; }
    engine::Rgba pixel(int x, int y) const;

    // Blends `color` over a pixel by `coverage` (0..1) times the colour's alpha.
    void blend(int x, int y, engine::Rgba color, float coverage = 1);
    // Shapes in pixel coordinates; edges are antialiased over one pixel.
    void fillRect(float x0, float y0, float x1, float y1, engine::Rgba color, float radius = 0);
    void fillCircle(float cx, float cy, float radius, engine::Rgba color);
    void fillRing(float cx, float cy, float inner, float outer, engine::Rgba color);
    void line(float x0, float y0, float x1, float y1, float width, engine::Rgba color);
    void fillTriangle(float ax, float ay, float bx, float by, float cx, float cy,
                      engine::Rgba color);
    // Blends a coverage mask (one byte per pixel) of the given size at x, y in `color`.
    void blendMask(const std::uint8_t* mask, int maskWidth, int maskHeight, int x, int y,
                   engine::Rgba color);
    // The next mipmap level: half the size (at least 1), each pixel a bilinear sample of this
    // picture at its centre, as a GPU's own mipmap generation would make it.
    TextureImage halved() const;
    // This picture followed by every mipmap level down to 1 x 1.
    std::vector<TextureImage> mipLevels() const;

private:
    template <class Distance>
    void fillShape(float x0, float y0, float x1, float y1, Distance d, engine::Rgba color);
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

} // namespace platform::gl
