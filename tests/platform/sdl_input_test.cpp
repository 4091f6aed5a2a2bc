// The real SDL input path: events pushed into SDL's queue come out as the engine's input.
#include "OffscreenBoard.h"

#include "engine/scene/World.h"
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace platform::sdl {
namespace {

using engine::Key;
using engine::TouchPhase;

// One hidden window serves the whole suite, while each test gets a fresh World. The helpers only
// queue events; nothing reaches the world's input until frame() pumps them. State left in the
// window, such as fullscreen or paused, would carry over into the next test.
class SdlInputTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testing::useTemporaryShaderCache();
        // SDL picks its video driver when video starts, so the hint has to come before the window
        // is opened.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SdlWindow::Options options;
        options.hidden = true;
        options.vsync = false;
        options.width = 400;
        options.height = 300;
        std::string error;
        // The static pointer takes over ownership from the smart pointer, and TearDownTestSuite()
        // deletes the window.
        window_ = SdlWindow::open(options, &error).release();
        ASSERT_NE(window_, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
    }
    // Drops events still queued from opening the window or from the test before, which would
    // otherwise show up in this test's first frame.
    void SetUp() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

    // One frame as the app runs it: clear last frame's edges, then pump SDL's queue.
    void frame() {
        // The order matters: clearing after the poll would wipe the presses and releases before a
        // test could read them.
        world.input().beginFrame();
        window_->pollEvents(world);
    }
    static void key(Uint32 type, SDL_Scancode code, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = type;
        // Only the physical scancode is filled in; the layout-dependent key symbol stays zero, so
        // the input must not rely on it. SDL_PushEvent() copies the event, so a local variable is
        // enough.
        e.key.keysym.scancode = code;
        e.key.keysym.mod = mod;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        // Finger positions are fractions of the window from 0 to 1, measured from the top left,
        // unlike mouse positions, which are in window units.
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    static void mouseButton(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    static void windowEvent(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
    }

    engine::World world;
    static SdlWindow* window_;
};

SdlWindow* SdlInputTest::window_ = nullptr;

TEST_F(SdlInputTest, KeysGoDownAreHeldAndComeUp) {
    // keyDown() and keyUp() report a change within one frame, while key() reports the state. The
    // second frame has no events, so the edge must vanish while the held state stays.
    key(SDL_KEYDOWN, SDL_SCANCODE_UP);
    frame();
    EXPECT_TRUE(world.input().keyDown(Key::Up));
    EXPECT_TRUE(world.input().key(Key::Up));
    EXPECT_TRUE(world.input().anyKeyDown());
    frame();
    EXPECT_FALSE(world.input().keyDown(Key::Up)) << "down only in the frame it happened";
    EXPECT_TRUE(world.input().key(Key::Up));
    key(SDL_KEYUP, SDL_SCANCODE_UP);
    frame();
    EXPECT_TRUE(world.input().keyUp(Key::Up));
    EXPECT_FALSE(world.input().key(Key::Up));
}

TEST_F(SdlInputTest, KeysGoByPhysicalPosition) {
    // Two scancodes may share one key, as both Enter keys do, and the back key counts as Escape. A
    // scancode without a counterpart gives Key::Unknown.
    const std::pair<SDL_Scancode, Key> cases[] = {
        {SDL_SCANCODE_W, Key::W},
        {SDL_SCANCODE_A, Key::A},
        {SDL_SCANCODE_Z, Key::Z},
        {SDL_SCANCODE_0, Key::Num0},
        {SDL_SCANCODE_1, Key::Num1},
        {SDL_SCANCODE_9, Key::Num9},
        {SDL_SCANCODE_F1, Key::F1},
        {SDL_SCANCODE_F12, Key::F12},
        {SDL_SCANCODE_LEFT, Key::Left},
        {SDL_SCANCODE_RETURN, Key::Enter},
        {SDL_SCANCODE_KP_ENTER, Key::Enter},
        {SDL_SCANCODE_AC_BACK, Key::Escape},
        {SDL_SCANCODE_RSHIFT, Key::RightShift},
        {SDL_SCANCODE_CAPSLOCK, Key::Unknown},
    };
    for (auto [code, expected] : cases) EXPECT_EQ(SdlInput::keyFor(code), expected) << code;
}

TEST_F(SdlInputTest, FullscreenKeysDoNotReachTheGame) {
    key(SDL_KEYDOWN, SDL_SCANCODE_F11);
    frame();
    EXPECT_FALSE(world.input().keyDown(Key::F11));
    EXPECT_TRUE(window_->fullscreen());
    // Alt+Enter toggles the same state as F11, so this second press also returns the shared window
    // to windowed mode for the tests that follow.
    key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT);
    frame();
    EXPECT_FALSE(world.input().keyDown(Key::Enter));
    EXPECT_FALSE(window_->fullscreen());
}

TEST_F(SdlInputTest, MouseButtonsAndPointerFromTheBottomLeft) {
    mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 50);
    frame();
    // The engine numbers the right button 1, whereas SDL's own constant for it is 3.
    EXPECT_TRUE(world.input().mouseButtonDown(1));
    float height = static_cast<float>(window_->pixelHeight());
    // SDL reports the mouse in window units, but the pointer is in pixels, which can be denser. At
    // a scale of 1 and a height of 300, the event at (100, 50) becomes (100, 250).
    float scale = static_cast<float>(window_->pixelWidth()) / 400.0f;
    EXPECT_FLOAT_EQ(world.input().pointerPosition().x, 100 * scale);
    EXPECT_FLOAT_EQ(world.input().pointerPosition().y, height - 50 * scale);
    mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 100, 50);
    frame();
    EXPECT_TRUE(world.input().mouseButtonUp(1));
}

TEST_F(SdlInputTest, TouchesHavePhasesMovementAndDriveTheLeftButton) {
    float w = static_cast<float>(window_->pixelWidth()),
          h = static_cast<float>(window_->pixelHeight());
    finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f);
    frame();
    ASSERT_EQ(world.input().touchCount(), 1);
    EXPECT_EQ(world.input().touches()[0].phase, TouchPhase::Began);
    // SDL measures y from the top and the engine from the bottom, so 0.25 becomes 0.75 of the
    // height.
    EXPECT_FLOAT_EQ(world.input().touches()[0].position.y, 0.75f * h);
    EXPECT_TRUE(world.input().mouseButtonDown(0)) << "the first finger presses the left button";

    finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f); // a second finger is only a touch
    // Finger 7 moves from 0.25 to 0.5 of the width, which gives a delta of 0.25 * w. The pointer
    // follows it, not finger 8, though that one went down in the same frame.
    finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f);
    frame();
    ASSERT_EQ(world.input().touchCount(), 2);
    const engine::Touch& first = world.input().touches()[0];
    EXPECT_EQ(first.phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(first.deltaPosition.x, 0.25f * w);
    EXPECT_FLOAT_EQ(world.input().pointerPosition().x, 0.5f * w);
    EXPECT_EQ(world.input().touches()[1].phase, TouchPhase::Began);

    // Without new events a resting finger must turn Stationary, not keep last frame's Moved.
    frame();
    EXPECT_EQ(world.input().touches()[0].phase, TouchPhase::Stationary);

    finger(SDL_FINGERUP, 8, 0.9f, 0.9f);
    frame();
    // A lifted finger stays in the list for the frame in which it ends, so the game can see the
    // Ended phase; it is gone one frame later.
    EXPECT_EQ(world.input().touches()[1].phase, TouchPhase::Ended);
    EXPECT_TRUE(world.input().mouseButton(0)) << "only the first finger lifts the button";
    finger(SDL_FINGERUP, 7, 0.5f, 0.25f);
    frame();
    EXPECT_TRUE(world.input().mouseButtonUp(0));
    frame();
    EXPECT_EQ(world.input().touchCount(), 0);
}

TEST_F(SdlInputTest, LosingFocusPausesAndReleasesHeldKeys) {
    key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    frame();
    ASSERT_TRUE(world.input().key(Key::Space));
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    frame();
    EXPECT_TRUE(window_->paused());
    // No key-up event was pushed: losing the focus itself has to release the key, since SDL may
    // deliver the real release to nobody.
    EXPECT_FALSE(world.input().key(Key::Space));
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    // Both events arrive in one poll. Regaining the focus does not resume a window that is
    // minimised, so the pause lasts until it is restored.
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    frame();
    EXPECT_TRUE(window_->paused()) << "minimised";
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    frame();
    EXPECT_FALSE(window_->paused());
}

// A gamepad through SDL's own virtual joystick, plugged in and out while the game runs: SDL's
// game controller layer names its buttons, and our input reads them by their places.
struct VirtualPad {
    // A negative index means no pad is attached, either because attaching failed or because it was
    // unplugged already.
    int index = -1;
    SDL_Joystick* joystick = nullptr;
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        index = SDL_JoystickAttachVirtualEx(&desc);
        // The virtual setters work on an opened joystick, so the pad keeps a handle of its own
        // besides the one the window opens.
        if (index >= 0) joystick = SDL_JoystickOpen(index);
    }
    ~VirtualPad() { unplug(); }
    void button(SDL_GameControllerButton b, bool down) {
        // This only sets the state the pad will report; the game sees it once the next frame()
        // lets SDL update its joysticks.
        SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0);
    }
    void axis(SDL_GameControllerAxis a, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick, a, value);
    }
    void unplug() {
        // Makes a second call harmless: a test may unplug the pad itself, and the destructor then
        // finds nothing left to close or detach.
        if (index < 0) return;
        SDL_JoystickClose(joystick);
        SDL_JoystickDetachVirtual(index);
        index = -1;
    }
};

TEST_F(SdlInputTest, AGamepadPluggedInWhileRunningRollsAndLetsGoWhenUnplugged) {
    // The test's window is hidden and never has the focus a pad's input otherwise waits for.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    VirtualPad pad;
    ASSERT_GE(pad.index, 0) << SDL_GetError();
    frame(); // the pad arrives and is opened
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    // A is never released in this test, so the check after unplugging can show that the pad's
    // removal lets it go.
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    frame();
    EXPECT_TRUE(world.input().padButtonDown(engine::PadButton::DpadUp));
    // The D-pad press is seen twice, as a button and as a direction, so game code can ask for
    // either.
    EXPECT_TRUE(world.input().padDirectionDown(engine::PadDirection::Up));
    EXPECT_TRUE(world.input().padButtonDown(engine::PadButton::A));
    EXPECT_TRUE(world.input().anyKeyDown());
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    frame();
    EXPECT_TRUE(world.input().padButtonUp(engine::PadButton::DpadUp));

    // SDL's stick runs down-positive from -32768 to 32767; ours up-positive from -1 to 1.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    // The negative side is one step longer: flipping -32768 and dividing by 32767 would give about
    // 1.00003, which the check for 1 rejects.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    frame();
    EXPECT_FLOAT_EQ(world.input().leftStick().x, 1);
    EXPECT_FLOAT_EQ(world.input().leftStick().y, 1);
    EXPECT_NE(world.input().stickPushed(), engine::PadDirection::None);
    // The stick moves slightly but stays pushed, so a new axis value arrives without counting as a
    // new push.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 32000);
    frame();
    EXPECT_EQ(world.input().stickPushed(), engine::PadDirection::None) << "one push while held";

    // The stick is still far to the side and A is still down; neither is reset before the pad
    // disappears.
    pad.unplug();
    frame();
    EXPECT_FALSE(world.input().padButton(engine::PadButton::A)) << "let go with the pad";
    EXPECT_EQ(world.input().leftStick().x, 0);

    // The first pad's index is already -1, so its destructor does nothing when the test ends, and
    // only this one is detached then.
    VirtualPad another; // and a pad plugged in later works as the first did
    ASSERT_GE(another.index, 0) << SDL_GetError();
    frame();
    another.button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    frame();
    EXPECT_TRUE(world.input().padButtonDown(engine::PadButton::RightShoulder));
}

} // namespace
} // namespace platform::sdl
