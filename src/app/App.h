// App: wires the platform backends to a world and runs the frame loop.
#pragma once

#include "app/CommandLine.h"

namespace app {

class App {
public:
    // Runs until the window closes or the asked number of frames is done, then writes the
    // player's settings and ends the process with its exit code; returns only when start-up
    // fails, with the code to exit with.
    static int run(const CommandLine& line);
};

} // namespace app
