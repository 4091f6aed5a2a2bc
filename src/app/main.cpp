// pebblix: the game's program — reads the command line and runs the app.
#include "app/App.h"
#include "app/CommandLine.h"
#include "platform/sdl/HangupSignal.h"

#include <iostream>
#include <string_view>
#include <vector>

// Checks the command line in stages and starts the app only when all pass. Bad arguments or
// outputs without a folder exit with 2, help and version with 0; otherwise the hangup handling is
// set before App::run(), whose result becomes the exit code.
int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    std::string error;
    auto line = app::CommandLine::parse(args, &error);
    if (!line) {
        std::cerr << "pebblix: " << error << "\n" << app::CommandLine::usage() << "\n";
        return 2;
    }
    if (line->help) {
        std::cout << app::CommandLine::helpText();
        return 0;
    }
    if (line->version) {
        std::cout << "pebblix " PEBBLIX_VERSION "\n";
        return 0;
    }
    if (!line->outputsHaveFolders(&error)) {
        std::cerr << "pebblix: " << error << "\n";
        return 2;
    }
    platform::sdl::treatHangupAsStop();
    return app::App::run(*line);
}
