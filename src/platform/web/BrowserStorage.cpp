// The per-user folder copied to IndexedDB after the game changes it.
#include "platform/web/BrowserStorage.h"

#include <sys/stat.h>

#include <algorithm>

// Asks the page to copy the folder to IndexedDB (in library.js).
extern "C" void pebblix_keep_folder();

namespace platform::web {

// The first look is the baseline, so files already in the folder cause no copy. It reads folder_,
// which must stay declared before seen_.
BrowserStorage::BrowserStorage(std::filesystem::path folder)
    : folder_(std::move(folder)), seen_(look()) {}

std::vector<BrowserStorage::FileState> BrowserStorage::look() const {
    std::vector<FileState> files;
    if (folder_.empty()) return files;
    std::error_code ec;
    // A failed open or step ends the walk, leaving the files gathered so far.
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end;
         it.increment(ec)) {
        struct stat info {};
        if (::stat(it->path().c_str(), &info) != 0) continue;
        // The inode tells a replaced file apart even when its size and time match the old one's.
        files.push_back({it->path().filename().string(), static_cast<std::uint64_t>(info.st_ino),
                         static_cast<std::uint64_t>(info.st_size),
                         static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 +
                             info.st_mtim.tv_nsec});
    }
    // Directory order is unspecified and keepChanges() compares position by position, so unsorted
    // lists could differ with nothing changed.
    std::sort(files.begin(), files.end(),
              [](const FileState& a, const FileState& b) { return a.name < b.name; });
    return files;
}

void BrowserStorage::keepChanges() {
    std::vector<FileState> now = look();
    if (now == seen_) return;
    seen_ = std::move(now);
    pebblix_keep_folder();
}

} // namespace platform::web
