// HangupSignal: a closed terminal (SIGHUP) ends the game the way a stop request (SIGTERM) does.
#pragma once

namespace platform::sdl {

// From now on SIGHUP is passed on as SIGTERM, which the window's event loop turns into a quit:
// the game then keeps its settings and any solve in progress instead of dying on the spot.
void treatHangupAsStop();

} // namespace platform::sdl
