// The tutorial pictures: every name a level file may give has its own picture with a caption,
// and the sprites that level files name lead to them. With PEBBLIX_UI_SHOTS set they are also
// written out for a person to look over.
#include "engine/content/Resources.h"
#include "platform/gl/BuiltinMaterials.h"
#include "platform/gl/FontFace.h"
#include "platform/gl/ImageFile.h"
#include "platform/gl/TextureGenerator.h"
#include "platform/gl/TutorialPictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

using platform::gl::TutorialPictures;

std::string bytesOf(const platform::gl::TextureImage& image) {
    return std::string(image.pixels().begin(), image.pixels().end());
}
// How many pixels differ from the plain panel.
size_t drawnOver(const std::string& picture, const std::string& panel) {
    size_t differ = 0;
    for (size_t i = 0; i + 3 < picture.size() && i + 3 < panel.size(); i += 4)
        differ += picture.compare(i, 4, panel, i, 4) != 0;
    return differ;
}

TEST(TutorialPictures, EachIdeaHasAPictureOfItsOwnWithItsCaption) {
    std::string error;
    auto font = platform::gl::FontFace::load(platform::gl::FontFace::defaultPath(), &error);
    ASSERT_TRUE(font) << error;
    const auto tiles = platform::gl::TextureGenerator::tiles(font.get());
    const std::string panel = bytesOf(TutorialPictures::draw("no such idea", font.get(), tiles));
    std::set<std::string> seen;
    const char* folder = std::getenv("PEBBLIX_UI_SHOTS");
    for (std::string_view name : TutorialPictures::NAMES) {
        auto picture = TutorialPictures::draw(name, font.get(), tiles);
        EXPECT_EQ(picture.width(), TutorialPictures::WIDTH);
        const std::string bytes = bytesOf(picture);
        // The caption and the board cover a good part of the plain panel an unknown name gets.
        EXPECT_GT(drawnOver(bytes, panel), panel.size() / 4 / 20) << name;
        EXPECT_TRUE(seen.insert(bytes).second) << name << " looks like another picture";
        if (folder) {
            EXPECT_TRUE(platform::gl::ImageFile::writePng(
                std::filesystem::path(folder) / ("tutorial-" + std::string(name) + ".png"), picture,
                &error))
                << error;
        }
    }
}

TEST(TutorialPictures, LevelFilesFindThemUnderTheTutorialFolder) {
    engine::Resources resources;
    platform::gl::BuiltinMaterials::addTo(resources);
    for (std::string_view name : TutorialPictures::NAMES) {
        const engine::Sprite* sprite = resources.sprite("Tutorial/" + std::string(name));
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_EQ(sprite->texture, TutorialPictures::texturePath(name));
    }
}

} // namespace
