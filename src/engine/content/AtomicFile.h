// AtomicFile: writes a file so that readers see the old bytes or the new, never a half file.
//
// The bytes go to a temporary file in the target's folder, which is flushed to disk and then
// renamed over the target. On any failure the temporary file is removed and the old file stays.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes `bytes` to `file` atomically. On failure returns false and, when `error` is given,
// says what failed ("cannot write /x/prefs.txt: No space left on device").
bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         std::string* error = nullptr);

// Reads a whole file; nullopt when it cannot be opened or read, or holds more than `maxBytes`
// (`error` says why). The limit keeps an endless or huge input (a device, a pipe) from filling
// memory: reading stops one byte past it.
std::optional<std::string> readWholeFile(const std::filesystem::path& file,
                                         std::string* error = nullptr,
                                         std::size_t maxBytes = SIZE_MAX);

// Sets a damaged player file aside by renaming it to "<file>.bak", or "<file>.bak.1",
// ".bak.2"... when that name is taken, so that no earlier copy is ever overwritten.
// Returns the new name, or nullopt when the rename failed (`error` says why).
std::optional<std::filesystem::path> setFileAside(const std::filesystem::path& file,
                                                  std::string* error = nullptr);

// Like setFileAside, but the file stays where it is and a copy is set aside.
std::optional<std::filesystem::path> copyFileAside(const std::filesystem::path& file,
                                                   std::string* error = nullptr);

// Removes the temporary files a write of `file` left behind when the program was killed
// mid-way (".<name>.tmp-XXXXXX" beside it). Call it while holding the folder's lock, so that a
// write of another running game is never cut short. Returns how many were removed.
int removeLeftoverTemporaries(const std::filesystem::path& file);

// An exclusive lock on a folder, held by one process at a time until it is destroyed. Every
// game writing the player's files in that folder takes it, so two games on one folder take
// turns instead of writing over each other's results.
class FolderLock {
public:
    // Waits for the lock; nullopt when the folder cannot be opened (`error` says why).
    static std::optional<FolderLock> acquire(const std::filesystem::path& folder,
                                             std::string* error = nullptr);
    FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FolderLock& operator=(FolderLock&&) = delete;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

} // namespace engine
