// Mipmaps made on the CPU against the driver's own glGenerateMipmap, level by level.
#include "OffscreenBoard.h"

#include "platform/gl/TextureGenerator.h"
#include "platform/headless/OffscreenRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace platform {
namespace {

using gl::TextureImage;

// The largest difference in any channel of any pixel; -1 when the sizes differ.
int largestDifference(const TextureImage& a, const std::vector<std::uint8_t>& b, int w, int h) {
    if (a.width() != w || a.height() != h || a.pixels().size() != b.size()) return -1;
    int largest = 0;
    for (size_t i = 0; i < b.size(); ++i)
        largest = std::max(largest, std::abs(int{a.pixels()[i]} - int{b[i]}));
    return largest;
}

// Noise is the hard case: every pixel differs from its neighbours, so a wrong tap shows.
TextureImage noise(int w, int h) {
    TextureImage image(w, h);
    std::uint32_t state = 12345;
    for (auto& byte : image.pixels()) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return image;
}

struct Picture {
    const char* name;
    TextureImage (*make)();
};

class MipmapTest : public ::testing::TestWithParam<Picture> {
protected:
    static void SetUpTestSuite() {
        testing::useTemporaryShaderCache();
        std::string error;
        renderer_ = OffscreenRenderer::open(16, 16, {}, &error).release();
        ASSERT_NE(renderer_, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete renderer_;
        renderer_ = nullptr;
    }
    static OffscreenRenderer* renderer_;
};

OffscreenRenderer* MipmapTest::renderer_ = nullptr;

TEST_P(MipmapTest, EveryLevelMatchesTheDriversOwn) {
    if (!epoxy_is_desktop_gl()) GTEST_SKIP() << "reading a texture back needs desktop GL";
    const TextureImage picture = GetParam().make();
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width(), picture.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, picture.pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // Each level from the driver's level above it, so rounding cannot pile up across levels.
    TextureImage above = picture;
    for (GLint n = 1; above.width() > 1 || above.height() > 1; ++n) {
        TextureImage level = above.halved();
        GLint w = 0, h = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, n, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, n, GL_TEXTURE_HEIGHT, &h);
        std::vector<std::uint8_t> driver(static_cast<size_t>(w * h * 4));
        glGetTexImage(GL_TEXTURE_2D, n, GL_RGBA, GL_UNSIGNED_BYTE, driver.data());
        int difference = largestDifference(level, driver, w, h);
        EXPECT_GE(difference, 0) << "level " << n << " is " << level.width() << " x "
                                 << level.height() << ", the driver's " << w << " x " << h;
        // Rounding differs by a step at most; a misplaced tap differs by far more in noise.
        EXPECT_LE(difference, 1) << "level " << n;
        above = TextureImage(w, h);
        above.pixels() = driver;
    }
    glDeleteTextures(1, &id);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, MipmapTest,
    ::testing::Values(Picture{"TileAtlas", [] { return gl::TextureGenerator::tiles(nullptr); }},
                      Picture{"DieFaces", [] { return gl::TextureGenerator::dieFaces(); }},
                      Picture{"OddNoise", [] { return noise(37, 11); }},
                      Picture{"WideNoise", [] { return noise(256, 3); }},
                      Picture{"SquareNoise", [] { return noise(64, 64); }}),
    [](const ::testing::TestParamInfo<Picture>& p) { return std::string(p.param.name); });

} // namespace
} // namespace platform
