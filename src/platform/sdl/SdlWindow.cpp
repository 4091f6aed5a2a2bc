// Window, context and event pump.
#include "platform/sdl/SdlWindow.h"

#include "engine/scene/World.h"

namespace platform::sdl {

// Both loadLibrary() and open() come through here. SDL counts subsystem starts, so a start made by
// loadLibrary() keeps video running after a window's destructor gives back its own.
bool SdlWindow::startVideo(const Options& options, std::string* error) {
    // Fingers arrive as finger events; SDL's own finger-to-mouse copies would double them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The reverse copy is off too, or a mouse click would also arrive as a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("cannot start video: ") + SDL_GetError();
        return false;
    }
    // SDL reads these attributes when it creates a window and its context, so they must be set
    // before either exists.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        options.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, options.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24); // lets the renderer draw straight into the window
    // Multisampling needs at least two samples: msaaSamples 4 asks for 1 buffer with 4 samples,
    // while 0 or 1 asks for 0 and 0.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, options.msaaSamples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES,
                        options.msaaSamples > 1 ? options.msaaSamples : 0);
    return true;
}

bool SdlWindow::loadLibrary(const Options& options, std::string* error) {
    if (!startVideo(options, error)) return false;
    // A null path lets SDL pick the platform's default OpenGL library.
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        if (error) *error = std::string("cannot load OpenGL: ") + SDL_GetError();
        return false;
    }
    return true;
}

std::unique_ptr<SdlWindow> SdlWindow::open(const Options& options, std::string* error) {
    if (!startVideo(options, error)) return nullptr;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    // From here the destructor cleans up on every early return, undoing startVideo() as well. The
    // error text is copied before that happens, so the clean-up cannot change it.
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    window->window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (!window->window_) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        if (error) *error = std::string("cannot create an OpenGL context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->window_, window->context_);
    // Gamepads are welcome but not needed: without them the keyboard, mouse and touch remain.
    window->pads_ = options.gamepads && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // Adaptive vsync where the driver has it, else plain vsync.
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    // Set outright, since the interval a new context starts with is up to the driver. It applies
    // to the current context, hence after SDL_GL_MakeCurrent.
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    // No world exists here; this fills the pixel size and the input's viewport, and pollEvents()
    // tells the world later.
    window->updateSize(nullptr);
    return window;
}

bool SdlWindow::usableScreen(int* width, int* height) {
    SDL_Rect area;
    // On failure the caller's width and height are left as they were.
    if (SDL_GetDisplayUsableBounds(0, &area) != 0 || area.w <= 0 || area.h <= 0) return false;
    *width = area.w;
    *height = area.h;
    return true;
}

bool SdlWindow::playerSize(int* width, int* height) const {
    Uint32 flags = SDL_GetWindowFlags(window_);
    if (fullscreen_ || (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN |
                                 SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED)))
        return false;
    SDL_GetWindowSize(window_, width, height);
    return true;
}

// Order matters: pads close while the controller layer still runs, the context goes before its
// window, and video stops last. The null checks let a half-opened window be destroyed.
SdlWindow::~SdlWindow() {
    input_.closePads();
    if (pads_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Window points and drawable pixels can differ: a window 1280 points wide with 2560 pixels gives a
// density of 2. A width of 0 leaves the density alone, avoiding a division by zero.
void SdlWindow::updateSize(engine::World* world) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &pixelWidth_, &pixelHeight_);
    input_.setViewport(w, h, pixelWidth_, pixelHeight_);
    if (world) {
        world->setScreenSize({static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_)});
        // A browser's canvas and a high-density display give more pixels than the window has
        // points.
        if (w > 0) world->setPixelDensity(static_cast<float>(pixelWidth_) / static_cast<float>(w));
    }
}

// Adaptive vsync reports -1 and so counts as waiting. An unknown display or rate gives 0, the same
// answer as no vsync.
double SdlWindow::vsyncHz() const {
    if (SDL_GL_GetSwapInterval() == 0) return 0;
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

void SdlWindow::toggleFullscreen() {
    fullscreen_ = !fullscreen_;
    redraw_ = true;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// The size is refreshed before any event, so the world has it even when no resize arrives. A quit
// only clears the result: the rest of the queue is still handled.
bool SdlWindow::pollEvents(engine::World& world) {
    updateSize(&world);
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
                minimised_ = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                minimised_ = false;
                redraw_ = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                focused_ = true;
                redraw_ = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                focused_ = false;
                // Keys released while away would otherwise stay held.
                world.input().releaseAll();
                break;
            // Updated at once, so pointer events later in the queue are scaled by the new size.
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                updateSize(&world);
                redraw_ = true;
                break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
                redraw_ = true;
                break;
            default:
                break;
            }
            continue;
        }
        // Key repeats are skipped here, or holding F11 would flip the window back and forth.
        if (e.type == SDL_KEYDOWN && !e.key.repeat) {
            bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            if (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
                (alt && e.key.keysym.scancode == SDL_SCANCODE_RETURN)) {
                toggleFullscreen();
                // The press that toggled fullscreen is kept from the game, so Alt+Enter does not
                // also act as Enter.
                continue;
            }
        }
        input_.handle(e, world.input());
    }
    input_.endEvents(world.input());
    return open;
}

// Rows must be tightly packed at 4 bytes a pixel, so a 64-pixel row takes 256 bytes. The pixels
// stay the caller's: freeing the surface does not free them.
void SdlWindow::setIcon(int width, int height, const std::uint8_t* rgba) {
    // SDL only reads the pixels while setting the icon.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(rgba), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

} // namespace platform::sdl
