// OffscreenRenderer: the real GL renderer without a screen, on SDL's offscreen video driver.
//
// Same shaders, same passes as the window; frames are read back as pictures. For tests,
// benchmarks, screenshots and --headless runs.
#pragma once

#include "platform/gl/GlRenderer.h"
#include "platform/sdl/SdlWindow.h"

#include <memory>
#include <string>

namespace engine {
class World;
}

namespace platform {

class OffscreenRenderer {
public:
    // Chooses the offscreen video driver and loads its OpenGL library for the rest of the
    // program, ahead of open(): see SdlWindow::loadLibrary.
    static bool loadLibrary(std::string* error);
    // Chooses the offscreen video driver, opens a hidden GL context and a renderer; nullptr
    // with `error` set when the machine has no usable OpenGL.
    static std::unique_ptr<OffscreenRenderer>
    open(int width, int height, gl::GlRenderer::Settings settings, std::string* error);

    // Renders a frame of the world at this renderer's size (which the world's screen takes).
    void render(engine::World& world);
    gl::TextureImage readFrame() const { return renderer_->readFrame(); }
    gl::GlRenderer& renderer() { return *renderer_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    OffscreenRenderer() = default;
    static sdl::SdlWindow::Options windowOptions(int width, int height);
    std::unique_ptr<sdl::SdlWindow> window_;
    std::unique_ptr<gl::GlRenderer> renderer_;
    int width_ = 0, height_ = 0;
};

} // namespace platform
