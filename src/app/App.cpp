// The frame loop: poll, step, sound, render, present — in a window or without one.
#include "app/App.h"

#include "app/DemoScene.h"
#include "engine/content/DataFolder.h"
#include "engine/content/PrefsStore.h"
#include "engine/content/Resources.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"
#include "platform/al/AlAudioBackend.h"
#include "platform/al/AlDevice.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/ImageFile.h"
#include "platform/headless/LoopbackAudio.h"
#include "platform/headless/OffscreenRenderer.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <memory>

namespace app {

namespace {

constexpr int WIDTH = 1280, HEIGHT = 720;

bool saveScreenshot(const platform::gl::TextureImage& frame, const std::filesystem::path& file) {
    std::string error;
    if (platform::gl::ImageFile::writePng(file, frame, &error)) return true;
    std::cerr << "pebblix: " << error << "\n";
    return false;
}

} // namespace

int App::run(const CommandLine& line) {
    engine::registerEngineComponents();
    engine::World world;
    world.log().setEcho(true);
    engine::Resources resources;
    world.setResources(&resources);
    world.setIsPhone(platform::sdl::SdlPlatform::isPhone());

    // The per-user folder: headless runs never touch the player's real one unless told to.
    engine::DataFolderSources sources;
    sources.override = line.dataDir;
    if (!line.headless) sources.platformPath = platform::sdl::SdlPlatform::prefPath();
    sources.getEnv = [](const char* name) { return std::getenv(name); };
    engine::DataFolder folder = line.headless && !line.dataDir
                                    ? engine::DataFolder(std::filesystem::path())
                                    : engine::resolveDataFolder(sources);
    std::unique_ptr<engine::PrefsStore> prefs;
    std::string error;
    if (!folder.path().empty() && folder.create(&error)) {
        prefs = std::make_unique<engine::PrefsStore>(folder.file("pebblix_prefs.txt"));
        world.setDataFolder(&folder);
    } else {
        if (!folder.path().empty())
            std::cerr << "pebblix: " << error << "; settings will not be kept\n";
        prefs = std::make_unique<engine::PrefsStore>();
    }
    world.setPrefs(prefs.get());

    DemoScene::build(world, resources);

    int framesWanted = line.frames.value_or(line.headless || line.screenshot ? 60 : 0);
    bool measured = !line.fixedDeltaTime;
    float fixedDt = line.fixedDeltaTime.value_or(1.0f / 60.0f);

    if (line.headless) {
        auto renderer = platform::OffscreenRenderer::open(WIDTH, HEIGHT, {}, &error);
        if (!renderer) {
            std::cerr << "pebblix: " << error << "\n";
            return 1;
        }
        auto audio = platform::LoopbackAudio::open(&error);
        if (!audio) std::cerr << "pebblix: " << error << "; running without sound\n";
        for (int frame = 0; frame < framesWanted && !world.quitRequested(); ++frame) {
            world.input().beginFrame();
            world.step(fixedDt);
            if (audio) audio->mixFrame(world, fixedDt);
            renderer->render(world);
        }
        if (line.screenshot && !saveScreenshot(renderer->readFrame(), *line.screenshot)) return 1;
        return 0;
    }

    platform::sdl::SdlWindow::Options options;
    options.width = WIDTH;
    options.height = HEIGHT;
    auto window = platform::sdl::SdlWindow::open(options, &error);
    if (!window) {
        std::cerr << "pebblix: " << error << "\n";
        return 1;
    }
    std::unique_ptr<platform::gl::GlRenderer> renderer;
    try {
        renderer = std::make_unique<platform::gl::GlRenderer>(platform::gl::GlRenderer::Settings{});
    } catch (const std::exception& e) {
        std::cerr << "pebblix: " << e.what() << "\n";
        return 1;
    }
    auto device = platform::al::AlDevice::openSystem();
    std::unique_ptr<platform::al::AlAudioBackend> audio;
    if (device) audio = std::make_unique<platform::al::AlAudioBackend>();

    Uint64 last = SDL_GetPerformanceCounter();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    for (int frame = 0; framesWanted == 0 || frame < framesWanted; ++frame) {
        world.input().beginFrame();
        if (!window->pollEvents(world)) break;
        if (window->paused()) {
            // The game clock stands still while the player is away; the gap is not counted.
            window->waitForEvent(100);
            last = SDL_GetPerformanceCounter();
            --frame;
            continue;
        }
        Uint64 now = SDL_GetPerformanceCounter();
        float dt = measured ? static_cast<float>(static_cast<double>(now - last) / ticksPerSecond)
                            : fixedDt;
        last = now;
        world.step(dt);
        if (world.quitRequested()) break;
        if (audio) audio->sync(world);
        renderer->render(world, window->pixelWidth(), window->pixelHeight(), 0);
        window->swap();
    }
    if (line.screenshot && !saveScreenshot(renderer->readFrame(), *line.screenshot)) return 1;
    return 0;
}

} // namespace app
