// BrowserStorage: keeps the per-user folder (save file, settings) in the browser's IndexedDB.
//
// The page reads the folder back from IndexedDB before the game starts (storage.js). After each
// frame the game looks whether a file in the folder changed — the save file is replaced whole on
// every write, so a new file or a new size or time tells — and then the folder is copied back,
// in the background, one copy at a time. A page has no end of run to wait for: a reload right
// after a solve finds it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform::web {

class BrowserStorage {
public:
    explicit BrowserStorage(std::filesystem::path folder);

    // Copies the folder to IndexedDB when something in it changed since the last look.
    void keepChanges();

private:
    struct FileState {
        std::string name;
        std::uint64_t inode = 0, size = 0;
        std::int64_t changed = 0;
        bool operator==(const FileState&) const = default;
    };
    std::vector<FileState> look() const;

    std::filesystem::path folder_;
    std::vector<FileState> seen_;
};

} // namespace platform::web
