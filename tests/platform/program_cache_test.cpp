// Linked programs kept between runs as the driver's binaries, compiled again when unusable.
#include "../support/ScratchFolder.h"
#include "OffscreenBoard.h"

#include "platform/gl/GlShader.h"
#include "platform/gl/PictureCache.h"
#include "platform/headless/OffscreenRenderer.h"

#include <gtest/gtest.h>

#include <memory>

namespace platform {
namespace {

const char* VERTEX = "layout(location = 0) in vec3 aPosition;\n"
                     "uniform vec3 uOffset;\n"
                     "void main() { gl_Position = vec4(aPosition + uOffset, 1.0); }\n";
const char* FRAGMENT = "precision mediump float;\n"
                       "uniform vec4 uColor;\n"
                       "out vec4 fragColor;\n"
                       "void main() { fragColor = uColor; }\n";

class ProgramCacheTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testing::useTemporaryShaderCache();
        std::string error;
        context_ = OffscreenRenderer::open(64, 64, {}, &error).release();
        ASSERT_NE(context_, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete context_;
        context_ = nullptr;
    }
    // A program the driver linked from sources still holds them; one loaded from a binary never
    // had any.
    static GLint attachedShaders(const gl::GlShader& shader) {
        GLint count = -1;
        glGetProgramiv(shader.program(), GL_ATTACHED_SHADERS, &count);
        return count;
    }
    static OffscreenRenderer* context_;
    testsupport::ScratchFolder dir;
};

OffscreenRenderer* ProgramCacheTest::context_ = nullptr;

TEST_F(ProgramCacheTest, ALaterBuildLoadsTheKeptBinary) {
    gl::PictureCache cache(dir.path());
    gl::GlShader first, second;
    std::string error;
    ASSERT_TRUE(first.build("flat colour", VERTEX, FRAGMENT, &error, &cache)) << error;
    EXPECT_EQ(attachedShaders(first), 2);
    ASSERT_TRUE(dir.has("program-flat-colour.pic"));
    ASSERT_TRUE(second.build("flat colour", VERTEX, FRAGMENT, &error, &cache)) << error;
    EXPECT_EQ(attachedShaders(second), 0);
    EXPECT_GE(second.uniform("uColor"), 0);
    EXPECT_GE(second.uniform("uOffset"), 0);
}

TEST_F(ProgramCacheTest, ADamagedFileOrChangedSourcesAreCompiledAgain) {
    gl::PictureCache cache(dir.path());
    std::string error;
    {
        gl::GlShader kept;
        ASSERT_TRUE(kept.build("flat colour", VERTEX, FRAGMENT, &error, &cache)) << error;
    }
    // A file cut short or scribbled over is never handed to the driver.
    std::string bytes = dir.read("program-flat-colour.pic");
    for (size_t i = bytes.size() / 2; i < bytes.size(); ++i) bytes[i] = 'x';
    gl::GlShader damaged;
    dir.write("program-flat-colour.pic", bytes);
    ASSERT_TRUE(damaged.build("flat colour", VERTEX, FRAGMENT, &error, &cache)) << error;
    EXPECT_GE(damaged.uniform("uColor"), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Other sources under the same name are never given the old binary.
    std::string changed = std::string(FRAGMENT) + "// changed\n";
    gl::GlShader other;
    ASSERT_TRUE(other.build("flat colour", VERTEX, changed.c_str(), &error, &cache)) << error;
    EXPECT_EQ(attachedShaders(other), 2);
}

} // namespace
} // namespace platform
