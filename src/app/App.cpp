// The frame loop: poll, step, sound, render, present — in a window or without one.
#include "app/App.h"

#include "app/ContentFolder.h"
#include "app/DemoScene.h"
#include "app/OutputGuard.h"
#include "app/SessionRecording.h"
#include "app/WindowSize.h"
#include "engine/content/AtomicFile.h"
#include "engine/content/DataFolder.h"
#include "engine/content/PrefsStore.h"
#include "engine/content/Resources.h"
#include "engine/core/Beside.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/LogicTick.h"
#include "engine/scene/World.h"
#include "engine/ui/InterfaceHitTest.h"
#include "flow/GameLaunch.h"
#include "flow/PlayerData.h"
#include "flow/ScoreKeeper.h"
#include "platform/al/AlAudioBackend.h"
#include "platform/al/AlDevice.h"
#include "platform/al/SoundLibraryNoise.h"
#include "platform/gl/BuiltinMaterials.h"
#include "platform/gl/FontFace.h"
#include "platform/gl/GameIcon.h"
#include "platform/gl/GeneratedPictures.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/ImageFile.h"
#include "platform/gl/PictureCache.h"
#ifdef __EMSCRIPTEN__
#include "app/PlayState.h"
#include "platform/web/BrowserLoop.h"
#include "platform/web/BrowserPage.h"
#include "platform/web/BrowserStorage.h"
#else
#include "platform/headless/LoopbackAudio.h"
#include "platform/headless/OffscreenRenderer.h"
#endif
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace app {

namespace {

// Start-up work runs on other threads where there are threads.
using engine::BESIDE;

// PEBBLIX_VERBOSE set to anything but "" or "0" shows the debug log, as --verbose does.
bool verboseAsked() {
    const char* value = std::getenv("PEBBLIX_VERBOSE");
    return value && *value && std::string_view(value) != "0";
}

// Loading on several threads leaves memory freed but kept in each one's heap; it goes back to
// the system before the first frame, so the game runs no larger than what it still holds.
void returnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

bool saveScreenshot(const platform::gl::TextureImage& frame, const std::filesystem::path& file) {
    std::string error;
    if (platform::gl::ImageFile::writePng(file, frame, &error)) return true;
    std::cerr << "pebblix: " << error << "\n";
    return false;
}

// F12: a picture of the frame into the per-user folder, named by the time it was taken.
void saveScreenshotKey(platform::gl::GlRenderer& renderer, const engine::DataFolder& folder) {
    if (folder.path().empty()) {
        std::cerr << "pebblix: no per-user folder to put the screenshot in\n";
        return;
    }
    auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    auto file = folder.file("screenshot-" + std::to_string(stamp) + ".png");
    if (saveScreenshot(renderer.readFrame(), file)) std::cerr << "pebblix: saved " << file << "\n";
}

// Pictures the renderer draws in code are kept between runs, so later starts skip drawing them;
// they are read (or drawn) on another thread while the game loads and the window opens.
platform::gl::GlRenderer::Settings rendererSettings(const std::filesystem::path& content) {
    platform::gl::GlRenderer::Settings settings;
    settings.cacheFolder = platform::gl::PictureCache::defaultFolder();
    settings.levelsFolder = content / "levels";
    settings.pictures =
        std::async(BESIDE, platform::gl::GeneratedPictures::make, settings.cacheFolder,
                   platform::gl::FontFace::defaultPath(), settings.levelsFolder)
            .share();
    return settings;
}

// The sound device and its mixer, opened on another thread while the window opens.
struct Sound {
    std::unique_ptr<platform::al::AlDevice> device;
    std::unique_ptr<platform::al::AlAudioBackend> backend;
};
std::future<Sound> openSound() {
    return std::async(BESIDE, [] {
        Sound sound;
        sound.device = platform::al::AlDevice::openSystem();
        if (sound.device) sound.backend = std::make_unique<platform::al::AlAudioBackend>();
        return sound;
    });
}

// The end of a run: behaviours finish what must be kept, the player's settings are written (the
// save file already is, after every change), the streams flushed, and the process leaves without
// taking apart the world, the GL context and the sound device piece by piece, which the system
// frees at once and faster.
[[noreturn]] void finish(int code, engine::World& world, engine::PrefsStore& prefs,
                         SessionRecording& recording) {
    world.endRun(); // a level solved in its last seconds still records its result
    if (prefs.isDirty()) prefs.save(); // a failure says why on stderr, as the destructor's would
    // A run that could not keep what it was meant to keep does not end as a success.
    engine::SceneObject* controller = world.find("_MainGameController");
    auto* keeper = controller ? controller->get<flow::ScoreKeeper>() : nullptr;
    const bool progressLost = keeper && keeper->holdsUnsavedProgress();
    const bool settingsLost = !prefs.saveError().empty();
    if (code == 0 && (progressLost || settingsLost)) {
        std::cerr << "pebblix: " << (progressLost ? "progress" : "settings")
                  << (progressLost && settingsLost ? " and settings" : "")
                  << " of this run could not be saved (said above)\n";
        code = 1;
    }
    recording.end();
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(code);
}

// One frame in a window at a time: poll, step, sound, and a drawing only when something on
// screen changed. `frame` stands alone, so a host with its own main loop (a browser) can call
// it; `waitForNextFrame` is the desktop's pacing between frames.
struct WindowLoop {
    engine::World& world;
    platform::sdl::SdlWindow& window;
    platform::gl::GlRenderer& renderer;
    platform::al::AlAudioBackend* audio;
    const engine::DataFolder& folder;
    const CommandLine& line;
    SessionRecording& recording;
    engine::PrefsStore& prefs;
    int framesWanted;
    float fixedDt;
    WindowSize shownSize; // the size last seen; a change the player makes is remembered
    engine::LogicTick tick;

    platform::sdl::FramePacer pacer{{window.vsyncHz(), 60, 20, 0.15}};
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double nextFrame = 0;
    int frameNumber = 0;
    bool screenshotTaken = false;
    bool drewLast = true;

    double now() const { return static_cast<double>(SDL_GetPerformanceCounter()) / ticksPerSecond; }

    // One display frame: the world steps that have come due, then a drawing of the latest one
    // if it changed; false once the game is over (window closed, quit, frames done).
    bool frame() {
        if (framesWanted != 0 && frameNumber >= framesWanted) return false;
        tick.beginDisplayFrame();
        if (!window.pollEvents(world)) return false;
        rememberResize();
        if (window.paused()) {
            // The game clock stands still while the player is away; the gap is not counted.
            // A page must not block: the browser calls again at its next frame.
#ifndef __EMSCRIPTEN__
            window.waitForEvent(100);
#endif
            last = SDL_GetPerformanceCounter();
            nextFrame = 0;
            return true;
        }
        nextFrame = pacer.frameStarted(now());
        Uint64 ticks = SDL_GetPerformanceCounter();
        float dt = line.fixedDeltaTime
                       ? fixedDt
                       : static_cast<float>(static_cast<double>(ticks - last) / ticksPerSecond);
        last = ticks;
        // Presses on the interface must not reach the board beneath it.
        world.input().setPointerOverInterface(engine::pointerOverInterface(
            world, world.input().pointerPosition(),
            {static_cast<float>(window.pixelWidth()), static_cast<float>(window.pixelHeight())}));
        // The frame's keys are the first step's (later steps find them cleared), and a key
        // waiting for its step is seen when that step runs.
        bool screenshotKey = false;
        int steps = tick.advance(dt, [&](engine::World& w) {
            recording.beforeStep(w);
            screenshotKey = screenshotKey || w.input().keyDown(engine::Key::F12);
        });
        ++frameNumber;
        if (world.quitRequested()) return false;
        if (audio) audio->sync(world);
        bool lastWanted = line.screenshot && frameNumber == framesWanted;
        bool forced = window.takeRedraw() || screenshotKey || lastWanted;
        // A frame nothing changed in keeps the picture already on screen; without a step, the
        // latest one is on screen already. (Drawing between two steps was weighed and left
        // out: a step is a sixtieth of a second, and a picture of the game's own state keeps
        // screenshots and replays showing exactly what was played.)
        drewLast =
            pacer.shouldDraw(steps > 0 ? world.motion() : engine::Motion::None, forced, now());
        if (!drewLast) return true;
        std::clock_t drawStart = std::clock();
        renderer.render(world, window.pixelWidth(), window.pixelHeight(), 0);
        if (screenshotKey) saveScreenshotKey(renderer, folder);
        // Read before the swap: the renderer may draw straight into the window's back buffer,
        // which a swap leaves undefined.
        if (lastWanted) {
            if (!saveScreenshot(renderer.readFrame(), *line.screenshot)) return false;
            screenshotTaken = true;
        }
        window.swap();
        // Software renderers do most of their work in the swap, on several threads.
        pacer.frameDrawn(static_cast<double>(std::clock() - drawStart) / CLOCKS_PER_SEC);
        return true;
    }

    // The size the player drags the window to is the size it opens at next time (the size it
    // opened at, chosen for this screen or asked for with --window, is not written).
    void rememberResize() {
        WindowSize now;
        if (!window.playerSize(&now.width, &now.height) || now == shownSize) return;
        shownSize = now;
        WindowSize::remember(prefs, now);
    }

    // Sleeps until the next frame is due. After an undrawn frame, input arriving meanwhile
    // wakes it at once, so the game answers a key at rest without a frame's delay; while
    // drawing, the cap holds however many events come.
    void waitForNextFrame() {
        double wait = nextFrame - now();
        if (wait <= 0) return;
        int ms = static_cast<int>(wait * 1000);
        if (drewLast)
            SDL_Delay(static_cast<Uint32>(ms));
        else
            window.waitForEvent(ms);
    }
};

} // namespace

int App::run(const CommandLine& given) noexcept {
    CommandLine line = given;
    const bool verbose = line.verbose || verboseAsked();
#ifndef __EMSCRIPTEN__
    // A headless run mixes into memory: OpenAL need not load and probe every sound system first.
    // Set before any other thread starts, and never over the player's own choice.
    if (line.headless) setenv("ALSOFT_DRIVERS", "null", 0);
    // Without a sound card the sound libraries would fill the terminal; the game says it once.
    if (!verbose) platform::al::SoundLibraryNoise::silence();
#endif
    SessionRecording recording;
    if (std::string recordingError; !recording.prepare(line, &recordingError)) {
        std::cerr << "pebblix: " << recordingError << "\n";
        return 2;
    }
    std::string contentError;
    auto content = ContentFolder::find(ContentFolder::ofThisProgram(), &contentError);
    if (!content && !line.demo) {
        std::cerr << "pebblix: " << contentError << "\n";
        return 1;
    }
    const std::filesystem::path contentFolder = content.value_or(std::filesystem::path());
    engine::registerEngineComponents();
    engine::World world;
    world.log().setEcho(verbose ? engine::Log::Echo::All : engine::Log::Echo::Errors);
    engine::Resources resources;
    world.setResources(&resources);
#ifdef __EMSCRIPTEN__
    // A phone's browser: touch is the way in, as on a phone.
    world.setIsPhone(platform::web::BrowserPage::touchScreen());
    world.setCanQuit(false); // a page is closed by its browser
#else
    world.setIsPhone(platform::sdl::SdlPlatform::isPhone());
#endif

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
    // A recording or a screenshot never lands on the player's files nor on anything else in use.
    if (!OutputGuard::check(line, folder, &error)) {
        std::cerr << "pebblix: " << error << "\n";
        return 2;
    }
    // Trying a level file out, or the demo, reads the player's settings but writes nothing of
    // theirs: no results, no current level, no settings.
    const bool tryingOut = line.levelFile || line.demo;
    if (!folder.path().empty() && (tryingOut ? folder.exists() : folder.create(&error))) {
        const auto prefsFile = folder.file("pebblix_prefs.txt");
        // A write killed mid-way leaves its temporary file behind; the lock keeps this from
        // touching a write of another game running on the same folder (without one, they stay).
        if (auto lock = tryingOut ? std::nullopt : engine::FolderLock::acquire(folder.path())) {
            const auto save = folder.file(flow::ScoreKeeper::SAVE_FILE_NAME);
            for (const auto& file : {prefsFile, save, flow::PlayerData::lastGoodFile(save),
                                     folder.file(flow::ScoreKeeper::CLEARED_FILE_NAME)})
                engine::removeLeftoverTemporaries(file);
        }
        prefs = std::make_unique<engine::PrefsStore>(
            prefsFile, tryingOut ? engine::PrefsStore::Access::ReadOnly
                                 : engine::PrefsStore::Access::ReadWrite);
        if (!tryingOut) world.setDataFolder(&folder);
    } else {
        if (!folder.path().empty() && !tryingOut) {
            std::cerr << "pebblix: " << error << "; settings will not be kept\n";
            // Progress still goes there: its keeper tries again when it saves and, failing,
            // tells the player in the game instead of dropping every result unseen.
            world.setDataFolder(&folder);
        }
        prefs = std::make_unique<engine::PrefsStore>();
    }
    world.setPrefs(prefs.get());
    world.setProgressStaysInMemory(tryingOut);
    if (!recording.startRecording(line, folder, &error)) {
        std::cerr << "pebblix: " << error << "\n";
        return 2;
    }
    platform::sdl::SdlWindow::Options options;
#ifdef __EMSCRIPTEN__
    // WebGL2 is OpenGL ES 3.0; the page's animation frames already follow the display.
    options.gles = true;
    options.vsync = false;
#else
    // The graphics driver is loaded before the loading threads start, which makes it quicker
    // (see SdlWindow::loadLibrary); a failure shows when the window opens.
    if (line.headless)
        platform::OffscreenRenderer::loadLibrary(nullptr);
    else
        platform::sdl::SdlWindow::loadLibrary(options, nullptr);
#endif
#ifdef __EMSCRIPTEN__
    // The page sizes its canvas itself.
    const WindowSize size = WindowSize::standard();
#else
    // A headless run draws at the size asked for or the standard one, the same on every machine.
    std::optional<WindowSize> screen;
    if (WindowSize usable;
        !line.headless && platform::sdl::SdlWindow::usableScreen(&usable.width, &usable.height))
        screen = usable;
    const WindowSize size =
        line.headless ? line.window.value_or(WindowSize::standard())
                      : WindowSize::choose(line.window, WindowSize::remembered(*prefs), screen);
#endif
    options.width = size.width;
    options.height = size.height;
    auto settings = rendererSettings(contentFolder);

    // The game loads on another thread while this one opens the window: neither touches what
    // the other does until `loaded` is waited for.
    std::future<std::string> loaded = std::async(BESIDE, [&]() -> std::string {
        std::string failure;
        if (line.demo) {
            DemoScene::build(world, resources);
        } else {
            // The renderer's own looks fill in whatever the content left out, before the
            // levels are built from the materials and pictures.
            flow::GameLaunchOptions launch{contentFolder, line.level, line.levelFile,
                                           platform::gl::BuiltinMaterials::addTo};
            if (!flow::launchGame(world, resources, launch, &failure))
                return failure.empty() ? "the game could not start" : failure;
        }
        return {};
    });
    auto gameLoaded = [&] {
        std::string failure = loaded.get();
        if (!failure.empty()) std::cerr << "pebblix: " << failure << "\n";
        return failure.empty();
    };

    int framesWanted = line.frames.value_or(line.headless || line.screenshot ? 60 : 0);
    float fixedDt = line.fixedDeltaTime.value_or(1.0f / 60.0f);

#ifndef __EMSCRIPTEN__
    if (line.headless) {
        std::string soundError;
        std::future<std::unique_ptr<platform::LoopbackAudio>> loopback =
            std::async(std::launch::async,
                       [&soundError] { return platform::LoopbackAudio::open(&soundError); });
        auto renderer =
            platform::OffscreenRenderer::open(size.width, size.height, std::move(settings), &error);
        if (!gameLoaded()) return 1;
        if (!renderer) {
            std::cerr << "pebblix: " << error << "\n";
            return 1;
        }
        auto audio = loopback.get();
        if (!audio) std::cerr << "pebblix: " << soundError << "; running without sound\n";
        if (audio) audio->keepSamples(false); // nothing here listens to what was mixed
        returnFreedMemory();
        // A stop asked from outside (Ctrl-C, SIGTERM) ends the run as its last frame would.
        engine::LogicTick tick(world, recording.stepSeconds());
        for (int frame = 0; frame < framesWanted && !world.quitRequested() && !SDL_QuitRequested();
             ++frame) {
            tick.beginDisplayFrame();
            tick.advance(fixedDt, [&](engine::World& w) { recording.beforeStep(w); });
            if (audio) audio->mixFrame(world, fixedDt);
            renderer->render(world);
        }
        if (line.screenshot && !saveScreenshot(renderer->readFrame(), *line.screenshot))
            finish(1, world, *prefs, recording);
        finish(0, world, *prefs, recording);
    }
#endif

    std::future<Sound> opening = openSound();
#ifndef __EMSCRIPTEN__
    std::future<platform::gl::TextureImage> icon =
        std::async(BESIDE, [] { return platform::gl::GameIcon().draw(48); });
#endif
    auto window = platform::sdl::SdlWindow::open(options, &error);
    if (!window) {
        std::cerr << "pebblix: " << error << "\n";
        return 1;
    }
#ifndef __EMSCRIPTEN__
    const platform::gl::TextureImage picture = icon.get();
    window->setIcon(picture.width(), picture.height(), picture.pixels().data());
#endif
    std::unique_ptr<platform::gl::GlRenderer> renderer;
    try {
        renderer = std::make_unique<platform::gl::GlRenderer>(std::move(settings));
    } catch (const std::exception& e) {
        std::cerr << "pebblix: " << e.what() << "\n";
        return 1;
    }
    if (!gameLoaded()) return 1;
    Sound sound = opening.get();
    platform::al::AlAudioBackend* audio = sound.backend.get();
    returnFreedMemory();

    WindowLoop loop{world,     *window, *renderer,
                    audio,     folder,  line,
                    recording, *prefs,  framesWanted,
                    fixedDt,   size,    engine::LogicTick(world, recording.stepSeconds())};
    auto end = [&] {
        if (line.screenshot && !loop.screenshotTaken &&
            !saveScreenshot(renderer->readFrame(), *line.screenshot))
            finish(1, world, *prefs, recording);
        finish(0, world, *prefs, recording);
    };
#ifdef __EMSCRIPTEN__
    // The browser calls each frame and gets control back in between; a page has no end of run,
    // so settings are written as they change and the per-user folder kept in the browser.
    platform::web::BrowserStorage storage(folder.path());
    std::string shown;
    platform::web::BrowserLoop::run([&]() -> bool {
        bool more = loop.frame();
        if (prefs->isDirty()) prefs->save();
        storage.keepChanges();
        PlayState now = PlayState::of(world);
        if (std::string json = now.json(); json != shown) {
            shown = json;
            platform::web::BrowserPage::showState(now.sentence(), json);
        }
        if (!more) end();
        return more;
    });
#else
    while (loop.frame()) loop.waitForNextFrame();
    end();
    return 0;
#endif
}

} // namespace app
