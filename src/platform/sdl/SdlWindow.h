// SdlWindow: the game's window with its OpenGL context — resizable, high-DPI, vsync, fullscreen.
//
// It pumps SDL's events each frame: input goes to the world's InputState, F11 and Alt+Enter
// toggle fullscreen, and while the window is minimised or unfocused the game is paused.
#pragma once

#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class World;
}

namespace platform::sdl {

class SdlWindow {
public:
    struct Options {
        std::string title = "Pebblix";
        int width = 1280, height = 720; // in window points
        bool hidden = false;            // offscreen runs and tests
        bool vsync = true;
        bool gles = false;    // ask for OpenGL ES 3.0 instead of 3.3 core
        int msaaSamples = 0;  // of the window itself; the renderer has its own
        bool gamepads = true; // a window nobody plays in (offscreen) needs none
    };

    // Starts video and loads the OpenGL library for windows opened with `options`, for the rest
    // of the program; open() does it too when it has not been done. Done before the program
    // starts other threads, it is quicker: each library the driver maps changes page
    // protections, which interrupts every core running one of those threads.
    static bool loadLibrary(const Options& options, std::string* error);
    // The usable area of the first display in points (without the desktop's bars), once video
    // has started; false when the display tells nothing.
    static bool usableScreen(int* width, int* height);
    // Opens a window and makes its GL context current; nullptr with `error` set on failure.
    static std::unique_ptr<SdlWindow> open(const Options& options, std::string* error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Handles every pending event. The caller begins the input frame first. Returns false
    // once the player closed the window.
    bool pollEvents(engine::World& world);
    void swap() { SDL_GL_SwapWindow(window_); }

    // Minimised or unfocused: the game clock should not run.
    bool paused() const { return minimised_ || !focused_; }
    // Blocks until an event arrives (or the timeout passes), for a paused game.
    void waitForEvent(int timeoutMs) { SDL_WaitEventTimeout(nullptr, timeoutMs); }
    // The refresh rate the swap waits for, or 0 when it does not wait (no vsync).
    double vsyncHz() const;
    // The window changed size, was exposed or toggled fullscreen since the last call: what it
    // shows must be drawn again even when nothing in the game moved.
    bool takeRedraw() {
        bool redraw = redraw_;
        redraw_ = false;
        return redraw;
    }
    void toggleFullscreen();
    // The picture the desktop shows for the window: top-row-first RGBA pixels.
    void setIcon(int width, int height, const std::uint8_t* rgba);
    bool fullscreen() const { return fullscreen_; }
    // The size the player gave the window, in points: nothing while it fills the screen
    // (fullscreen or maximised), whose size is not one to open at next time.
    bool playerSize(int* width, int* height) const;
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    SDL_Window* handle() const { return window_; }

private:
    SdlWindow() = default;
    // Starts video, with the context wanted: a driver may pick its configuration on loading.
    static bool startVideo(const Options& options, std::string* error);
    void updateSize(engine::World* world);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    SdlInput input_;
    int pixelWidth_ = 0, pixelHeight_ = 0;
    bool minimised_ = false, focused_ = true, fullscreen_ = false;
    bool redraw_ = true;
    bool pads_ = false; // SDL's game controller layer is running
};

} // namespace platform::sdl
