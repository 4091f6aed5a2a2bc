// Passing SIGHUP on as SIGTERM.
#include "platform/sdl/HangupSignal.h"

#include <csignal>

namespace platform::sdl {
namespace {

// raise is safe in a signal handler; the SIGTERM handler SDL installs asks the game to quit.
void passOnAsStop(int) { std::raise(SIGTERM); }

} // namespace

void treatHangupAsStop() {
    // A SIGHUP the parent chose to ignore (nohup) stays ignored.
    if (std::signal(SIGHUP, passOnAsStop) == SIG_IGN) std::signal(SIGHUP, SIG_IGN);
}

} // namespace platform::sdl
