// App: wires the platform backends to a world and runs the frame loop.
#pragma once

#include "app/CommandLine.h"

namespace app {

class App {
public:
    // Runs until the window closes or the asked number of frames is done; returns the exit code.
    static int run(const CommandLine& line);
};

} // namespace app
