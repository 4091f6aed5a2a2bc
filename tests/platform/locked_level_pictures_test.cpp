// A locked level's pad picture: every cell of the atlas holds the same padlock and its own
// level number, and the level-select sprites lead to their cells.
#include "engine/content/Resources.h"
#include "platform/gl/BuiltinMaterials.h"
#include "platform/gl/FontFace.h"
#include "platform/gl/LockedLevelPictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

namespace {

using platform::gl::LockedLevelPictures;
constexpr int CELL = LockedLevelPictures::CELL;

// One cell's pixels, from `top` (0..1 of the cell's height) to `bottom`.
std::string cellBytes(const platform::gl::TextureImage& atlas, int level, float top,
                      float bottom) {
    const int ox = ((level - 1) % LockedLevelPictures::COLUMNS) * CELL;
    const int oy = ((level - 1) / LockedLevelPictures::COLUMNS) * CELL;
    std::string bytes;
    for (int y = oy + static_cast<int>(top * CELL); y < oy + static_cast<int>(bottom * CELL); ++y)
        for (int x = ox; x < ox + CELL; ++x) {
            engine::Rgba p = atlas.pixel(x, y);
            for (float c : {p.r, p.g, p.b, p.a}) bytes += static_cast<char>(c * 255);
        }
    return bytes;
}

// The same picture but for rounding, which differs a little from cell to cell.
bool nearlySame(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::abs(static_cast<unsigned char>(a[i]) - static_cast<unsigned char>(b[i])) > 2)
            return false;
    return true;
}

TEST(LockedLevelPictures, EveryCellHasThePadlockAndItsOwnNumber) {
    std::string error;
    auto font = platform::gl::FontFace::load(platform::gl::FontFace::defaultPath(), &error);
    ASSERT_TRUE(font) << error;
    const auto atlas = LockedLevelPictures::draw(font.get());
    const auto blank = LockedLevelPictures::draw(nullptr);
    std::set<std::string> numbers;
    for (int level : {1, 7, 11, 12, 13, 100, 111, 120}) {
        // The padlock's body stands in the middle of the upper part, solid; the number, as
        // large as it can be to read on a phone, takes the rest.
        const int ox = ((level - 1) % LockedLevelPictures::COLUMNS) * CELL;
        const int oy = ((level - 1) / LockedLevelPictures::COLUMNS) * CELL;
        EXPECT_GT(atlas.pixel(ox + CELL / 2 + CELL / 10, oy + CELL / 4).a, 0.9f) << level;
        EXPECT_TRUE(nearlySame(cellBytes(atlas, level, 0, 0.4f), cellBytes(atlas, 1, 0, 0.4f)))
            << level;
        // Below it the number, drawn over what the picture holds without a font.
        const std::string number = cellBytes(atlas, level, 0.4f, 1);
        EXPECT_NE(number, cellBytes(blank, level, 0.4f, 1)) << level << " has its number";
        numbers.insert(number);
    }
    EXPECT_EQ(numbers.size(), 8u) << "no two levels share a number picture";
}

TEST(LockedLevelPictures, EachLevelsSpriteIsItsCell) {
    engine::Resources resources;
    platform::gl::BuiltinMaterials::addTo(resources);
    std::set<std::pair<float, float>> corners;
    for (int level = 1; level <= LockedLevelPictures::LEVELS; ++level) {
        const engine::Sprite* sprite = resources.sprite("UI/Locked/" + std::to_string(level));
        ASSERT_NE(sprite, nullptr) << level;
        EXPECT_EQ(sprite->texture, LockedLevelPictures::TEXTURE);
        EXPECT_NEAR(sprite->u1 - sprite->u0, 1.0f / LockedLevelPictures::COLUMNS, 1e-6f);
        corners.insert({sprite->u0, sprite->v0});
    }
    EXPECT_EQ(corners.size(), static_cast<size_t>(LockedLevelPictures::LEVELS));
}

} // namespace
