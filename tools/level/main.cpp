// pebblix-level: play, solve and check level files without a window.
#include "LevelTool.h"

#include <cstdio>
#include <cstring>

namespace leveltool {

int fail(const std::string& message) {
    std::fprintf(stderr, "pebblix-level: %s\n", message.c_str());
    return 2;
}

} // namespace leveltool

namespace {

const char* USAGE = R"(usage:
  pebblix-level play FILE --moves "f r b l tab undo reset ..." [--fixed-dt SECONDS] [--data-dir DIR]
  pebblix-level solve FILE
  pebblix-level check [DIR]
)";

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        std::fputs(USAGE, argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    leveltool::Args args(argv + 2, argv + argc);
    std::string command = argv[1];
    if (command == "play") return leveltool::play(args);
    if (command == "solve") return leveltool::solve(args);
    if (command == "check") return leveltool::check(args);
    std::fputs(USAGE, stderr);
    return leveltool::fail("unknown command '" + command + "'");
}
