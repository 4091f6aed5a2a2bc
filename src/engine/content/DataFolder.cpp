// DataFolder: resolving and creating the per-user data folder.
#include "engine/content/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

// Picks the per-user data folder from the sources in a fixed order and creates it on request.
// Command-line arguments pass through dataDirArgument(), whose result can serve as the override
// that resolveDataFolder() tries first. Resolving only builds a path and touches no disk; create()
// makes the folder, and exists() has the last word on whether that worked.
bool DataFolder::exists() const {
    std::error_code ec;
    return !path_.empty() && fs::is_directory(path_, ec);
}

bool DataFolder::create(std::string* error) const {
    if (path_.empty()) {
        if (error) *error = "no data folder: give --data-dir, or set XDG_DATA_HOME or HOME";
        return false;
    }
    std::error_code ec;
    fs::create_directories(path_, ec);
    // Judged by exists() because create_directories also returns false when the folder was already
    // there.
    if (exists()) return true;
    if (error)
        *error = "cannot create " + path_.string() + ": " +
                 (ec ? ec.message() : std::string("a file is in the way"));
    return false;
}

DataFolder resolveDataFolder(const DataFolderSources& sources) {
    if (sources.override) return DataFolder(*sources.override);
    if (sources.platformPath) return DataFolder(*sources.platformPath);
    auto getEnv = sources.getEnv ? sources.getEnv
                                 : std::function<const char*(const char*)>(
                                       [](const char* name) { return std::getenv(name); });
    // The XDG rules ignore an empty or relative XDG_DATA_HOME.
    const char* xdg = getEnv("XDG_DATA_HOME");
    // An unset, empty or relative value falls through to HOME.
    if (xdg && fs::path(xdg).is_absolute()) return DataFolder(fs::path(xdg) / "pebblix");
    const char* home = getEnv("HOME");
    if (home && *home) return DataFolder(fs::path(home) / ".local" / "share" / "pebblix");
    return DataFolder(fs::path());
}

std::optional<fs::path> dataDirArgument(std::span<const std::string_view> args) {
    constexpr std::string_view option = "--data-dir";
    for (size_t i = 0; i < args.size(); ++i) {
        // The next argument is no value when it is an option itself ("--data-dir --headless").
        if (args[i] == option && i + 1 < args.size() && !args[i + 1].starts_with("--"))
            return fs::path(args[i + 1]);
        // The size test guards the index, and requiring '=' keeps a longer option such as
        // "--data-dirs" from matching.
        if (args[i].starts_with(option) && args[i].size() > option.size() &&
            args[i][option.size()] == '=')
            return fs::path(args[i].substr(option.size() + 1));
    }
    return std::nullopt;
}

} // namespace engine
