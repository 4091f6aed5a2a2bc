// The game's icon: every size is the same picture, with a clear rounded corner, an opaque die in
// the middle, and an SVG of the same shapes.
#include "platform/gl/GameIcon.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::gl {
namespace {

TEST(GameIconTest, EverySizeShowsTheDieOnClearCorners) {
    GameIcon icon;
    for (int size : {16, 48, 256}) {
        TextureImage image = icon.draw(size);
        ASSERT_EQ(image.width(), size);
        ASSERT_EQ(image.height(), size);
        EXPECT_EQ(image.pixel(0, 0).a, 0) << size << ": the rounded corner stays clear";
        // On the top face, between its pips.
        engine::Rgba face = image.pixel(size * 435 / 1000, size * 35 / 100);
        EXPECT_EQ(face.a, 1) << size;
        if (size >= 48) {
            EXPECT_GT(face.r + face.g + face.b, 2.5f) << size << ": the die's pale top";
        }
    }
    std::string svg = icon.svg();
    size_t polygons = 0;
    for (size_t at = 0; (at = svg.find("<polygon", at)) != std::string::npos; ++at) ++polygons;
    EXPECT_EQ(polygons, icon.shapes().size());
    EXPECT_NE(svg.find("viewBox=\"0 0 256 256\""), std::string::npos);
}

} // namespace
} // namespace platform::gl
