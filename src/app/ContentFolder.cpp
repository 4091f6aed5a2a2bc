// Finding the game's content.
#include "app/ContentFolder.h"

#include <cstdlib>

namespace app {

namespace {
// Picks the folder the game reads its content from. ofThisProgram gathers the candidates from the
// environment, the running program's path and build-time macros; find then tries them in a fixed
// order, touching the disk just to test whether a folder holds both subfolders. The error_code
// overloads make a missing or unreadable folder count as "no" instead of throwing.
bool holdsContent(const std::filesystem::path& folder) {
    std::error_code ec;
    return std::filesystem::is_directory(folder / "levels", ec) &&
           std::filesystem::is_directory(folder / "scenes", ec);
}

// Whether `path` lies inside `folder` (both made absolute and normal first).
bool inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    // Compares whole path components, as text: /b/build/pebblix relative to /b/build is "pebblix",
    // while /b/build2/pebblix gives "../build2/pebblix" and is refused. An absolute path against a
    // relative one gives an empty result, which also means no.
    if (path.empty() || folder.empty()) return false;
    auto relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
}
} // namespace

ContentFolder::Places ContentFolder::ofThisProgram() {
    Places places;
    places.override = std::getenv("PEBBLIX_CONTENT_DIR");
    std::error_code ec;
    // When the link cannot be read the path stays empty, and find takes that as "program location
    // unknown".
    places.program = std::filesystem::read_symlink("/proc/self/exe", ec);
#ifdef PEBBLIX_INSTALLED_CONTENT
    places.installed = PEBBLIX_INSTALLED_CONTENT;
#endif
#ifdef PEBBLIX_BUILD_TREE
    places.buildTree = PEBBLIX_BUILD_TREE;
#endif
    // This is the macro set at build time, not the environment variable of the same name read
    // above.
    places.sourceContent = PEBBLIX_CONTENT_DIR;
    return places;
}

std::optional<std::filesystem::path> ContentFolder::find(const Places& places, std::string* error) {
    auto missing = [&](std::string text) -> std::optional<std::filesystem::path> {
        if (error) *error = std::move(text);
        return std::nullopt;
    };
    // A variable that is set but empty counts as not set.
    if (places.override && *places.override) {
        std::filesystem::path chosen = places.override;
        if (holdsContent(chosen)) return chosen;
        return missing("PEBBLIX_CONTENT_DIR is \"" + chosen.string() +
                       "\", which holds no game content (levels/ and scenes/)");
    }
    std::string looked;
    if (!places.program.empty() && !places.installed.empty()) {
        // With the program at /usr/bin/pebblix and "../share/pebblix" as the installed path, this
        // gives /usr/share/pebblix.
        auto installed = (places.program.parent_path() / places.installed).lexically_normal();
        if (holdsContent(installed)) return installed;
        looked = "\"" + installed.string() + "\"";
    }
    // An unknown program path also allows the source content, since nothing then shows the program
    // to be outside its build tree.
    if (inside(places.program, places.buildTree) || places.program.empty()) {
        if (holdsContent(places.sourceContent)) return places.sourceContent;
        looked += (looked.empty() ? "\"" : " and \"") + places.sourceContent.string() + "\"";
    }
    return missing("the game's content is missing (looked in " +
                   (looked.empty() ? std::string("no place") : looked) +
                   "); reinstall the game, or set PEBBLIX_CONTENT_DIR to the folder holding "
                   "levels/ and scenes/");
}

} // namespace app
