// OutputGuard: keeps what a run writes (a recording, a screenshot) off the files it uses.
#pragma once

#include "app/CommandLine.h"
#include "engine/content/DataFolder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace app {

class OutputGuard {
public:
    // The files a run reads or keeps besides its outputs: the player's save, its last good
    // copy, the settings and the clear mark in `folder`, and the replay and level file given.
    static std::vector<std::filesystem::path> filesInUse(const CommandLine& line,
                                                         const engine::DataFolder& folder);
    // True when no output of `line` would land on a file in use, on another output or on
    // something that is not a regular file (a folder, a pipe, a device); else false with
    // `*error` saying which, before anything is written.
    static bool check(const CommandLine& line, const engine::DataFolder& folder,
                      std::string* error);
    // Whether two paths name one file, now or once written (links followed).
    static bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);
};

} // namespace app
