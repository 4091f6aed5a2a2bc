// GameIcon: the game's icon — a die resting on a goal tile, seen from above at an angle — as
// flat convex shapes in a unit square, drawn to a picture of any size or written as SVG.
#pragma once

#include "engine/math/Rgba.h"
#include "engine/math/Vec2.h"
#include "platform/gl/TextureImage.h"

#include <string>
#include <vector>

namespace platform::gl {

class GameIcon {
public:
    struct Shape {
        std::vector<engine::Vec2> points; // convex, in order, in the unit square (y down)
        engine::Rgba color;
    };

    GameIcon();
    const std::vector<Shape>& shapes() const { return shapes_; }
    // The icon at `size` × `size` pixels, every edge antialiased.
    TextureImage draw(int size) const;
    // The same shapes as a scalable SVG document.
    std::string svg() const;

private:
    std::vector<Shape> shapes_;
};

} // namespace platform::gl
