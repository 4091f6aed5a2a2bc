// Offscreen GL context and frames.
#include "platform/headless/OffscreenRenderer.h"

#include "engine/scene/World.h"

#include <SDL.h>

#include <stdexcept>

namespace platform {

// Runs the GL renderer on a hidden SDL window and draws worlds at a fixed size. Both loadLibrary()
// and open() get their options here, so the driver hint is set before SDL's video starts, when it
// is read.
sdl::SdlWindow::Options OffscreenRenderer::windowOptions(int width, int height) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    sdl::SdlWindow::Options options;
    options.hidden = true;
    options.vsync = false;
    options.gamepads = false; // its input comes from replays, never from a device
    options.width = width;
    options.height = height;
    return options;
}

bool OffscreenRenderer::loadLibrary(std::string* error) {
    // No window is made here, so the zero size is never used.
    return sdl::SdlWindow::loadLibrary(windowOptions(0, 0), error);
}

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::open(int width, int height,
                                                           gl::GlRenderer::Settings settings,
                                                           std::string* error) {
    std::unique_ptr<OffscreenRenderer> result(new OffscreenRenderer());
    // The window comes first because it makes the GL context current, which the renderer needs.
    result->window_ = sdl::SdlWindow::open(windowOptions(width, height), error);
    if (!result->window_) return nullptr;
    // The renderer reports failure by throwing; callers get null and a message instead.
    try {
        result->renderer_ = std::make_unique<gl::GlRenderer>(std::move(settings));
    } catch (const std::runtime_error& e) {
        if (error) *error = e.what();
        return nullptr;
    }
    result->width_ = width;
    result->height_ = height;
    return result;
}

void OffscreenRenderer::render(engine::World& world) {
    world.setScreenSize({static_cast<float>(width_), static_cast<float>(height_)});
    renderer_->render(world, width_, height_, 0);
}

} // namespace platform
