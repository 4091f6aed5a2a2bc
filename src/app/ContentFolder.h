// ContentFolder: where the game's levels, scenes, resources and sounds are read from.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct ContentFolder {
    // What the search looks at; `find` is pure over these, so every order is testable.
    struct Places {
        const char* override = nullptr; // PEBBLIX_CONTENT_DIR, when set
        std::filesystem::path program;  // the running program's own path
        std::filesystem::path installed; // from the program's folder to the installed content
        std::filesystem::path buildTree; // the build tree the program was built in
        std::filesystem::path sourceContent; // the source tree's content, used from the build tree
    };

    // The places this program looks at: its environment, its path, where it was built.
    static Places ofThisProgram();
    // The first of: the override (when set, it alone counts: a wrong one is reported, not
    // passed over); the installed folder beside the program; the source tree's content when
    // the program runs from its build tree. A folder counts when it holds levels/ and scenes/.
    // Nullopt with `error` naming every place looked at when there is none.
    static std::optional<std::filesystem::path> find(const Places& places, std::string* error);
};

} // namespace app
