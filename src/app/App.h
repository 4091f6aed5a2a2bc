// App: wires the platform backends to a world and runs the frame loop.
#pragma once

#include "app/CommandLine.h"

namespace app {

class App {
public:
    // Runs until the window closes or the asked number of frames is done, then writes the
    // player's settings and ends the process with its exit code; returns only when start-up
    // fails, with the code to exit with. Nothing unwinds out of it: in a browser its locals
    // must outlive the call, which hands the frames to the page and never returns.
    static int run(const CommandLine& line) noexcept;
};

} // namespace app
