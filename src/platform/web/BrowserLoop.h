// BrowserLoop: the game's frames in a browser page, called from the page's animation frames.
//
// A page must hand control back to the browser between frames, so the frame loop cannot be a
// loop: the browser calls the frame once per display refresh (and not at all in a hidden tab).
#pragma once

#include <functional>

namespace platform::web {

class BrowserLoop {
public:
    // Calls `frame` once per animation frame until it returns false. Never returns: start-up's
    // locals stay alive for the frames that use them.
    [[noreturn]] static void run(std::function<bool()> frame);
};

} // namespace platform::web
