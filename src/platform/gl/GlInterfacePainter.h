// GlInterfacePainter: draws every active canvas — images and text at their anchored rectangles.
#pragma once

#include "platform/gl/FontFace.h"
#include "platform/gl/GlShader.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class World;
class SceneObject;
struct ScreenRect;
} // namespace engine

namespace platform::gl {

class GlTextureLibrary;

class GlInterfacePainter {
public:
    static constexpr float BAKED_HEIGHT = 48; // the pixel height text is baked at
    static constexpr const char* FONT_ATLAS = "Generated/FontAtlas"; // the atlas's texture

    // Text is drawn from `atlas` (baked at BAKED_HEIGHT, its picture in `textures` as
    // FONT_ATLAS); without one, text is skipped.
    // `programs` keeps the painter's program between runs; null compiles it every time.
    GlInterfacePainter(GlTextureLibrary& textures, std::optional<FontFace::Atlas> atlas,
                       const PictureCache* programs = nullptr);
    ~GlInterfacePainter();
    GlInterfacePainter(const GlInterfacePainter&) = delete;
    GlInterfacePainter& operator=(const GlInterfacePainter&) = delete;

    // Draws into the bound framebuffer; returns the number of draw calls.
    int draw(const engine::World& world, int width, int height);

private:
    void paint(const engine::SceneObject& object, const engine::ScreenRect& parent, float scale);
    void quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
              const float* color);
    void useTexture(const std::string& path, bool coverage);
    void flush();

    GlTextureLibrary& textures_;
    std::optional<FontFace::Atlas> atlas_;
    GlShader shader_;
    GLuint vertexArray_ = 0, buffer_ = 0;
    std::vector<float> vertices_; // x, y, u, v, r, g, b, a
    std::string texture_;
    bool coverage_ = false;
    int drawCalls_ = 0;
};

} // namespace platform::gl
