// The browser's animation frames driving the game.
#include "platform/web/BrowserLoop.h"

#include <emscripten/emscripten.h>

#include <utility>

// The page's side, in library.js.
extern "C" void pebblix_page_started();

namespace platform::web {

namespace {

std::function<bool()>& currentFrame() {
    static std::function<bool()> frame;
    return frame;
}

void callFrame() {
    static bool first = true;
    bool more = currentFrame()();
    if (first) {
        first = false;
        pebblix_page_started();
    }
    if (!more) emscripten_cancel_main_loop();
}

} // namespace

void BrowserLoop::run(std::function<bool()> frame) {
    currentFrame() = std::move(frame);
    // 0: follow the display's refresh through requestAnimationFrame. The call unwinds to the
    // browser without returning here.
    emscripten_set_main_loop(callFrame, 0, 1);
    __builtin_unreachable();
}

} // namespace platform::web
