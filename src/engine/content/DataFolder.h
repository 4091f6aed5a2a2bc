// DataFolder: the per-user folder where the game keeps its save file and settings.
//
// Where it is comes from, in order: the --data-dir option, a path the platform supplies (for
// example SDL_GetPrefPath), XDG_DATA_HOME/pebblix, and ~/.local/share/pebblix.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class DataFolder {
public:
    explicit DataFolder(std::filesystem::path path) : path_(std::move(path)) {}

    const std::filesystem::path& path() const { return path_; }
    bool exists() const;
    // Creates the folder and its parents; true when it exists afterwards (`error` says why not).
    bool create(std::string* error = nullptr) const;
    // A file inside the folder.
    std::filesystem::path file(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

struct DataFolderSources {
    std::optional<std::filesystem::path> override;     // --data-dir
    std::optional<std::filesystem::path> platformPath; // the platform's per-user folder
    // Reads an environment variable (nullptr when unset); tests pass their own.
    std::function<const char*(const char*)> getEnv;
};

// The folder the sources name. When none does (no HOME either), the path is empty and
// create() fails saying so.
DataFolder resolveDataFolder(const DataFolderSources& sources);

// The value of "--data-dir PATH" or "--data-dir=PATH" among the arguments, if given.
std::optional<std::filesystem::path> dataDirArgument(std::span<const std::string_view> args);

} // namespace engine
