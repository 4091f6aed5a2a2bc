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
// says what failed ("cannot write /x/prefs.txt: No space left on device"). A `file` that is a
// symbolic link keeps being one: the file it leads to is the one replaced.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         std::string* error = nullptr);

// The file a write of `file` lands on: `file` itself, or where its chain of symbolic links ends.
std::filesystem::path writeTarget(const std::filesystem::path& file);

// The most any file of the game's own content is read up to.
inline constexpr std::size_t MAX_CONTENT_FILE_BYTES = 64u << 20;

// Reads a whole file; nullopt when it cannot be opened or read, is not a regular file once
// links are followed (a pipe, a device, a folder), or holds more than `maxBytes` (`error` says
// why). Opening never waits on a pipe, and reading stops one byte past the limit, so neither an
// endless nor a huge input can hang the game or fill its memory.
std::optional<std::string> readWholeFile(const std::filesystem::path& file,
                                         std::string* error = nullptr,
                                         std::size_t maxBytes = MAX_CONTENT_FILE_BYTES);

// What a file at `file` is when it is not a regular file ("a named pipe", "a folder", "a
// device"...), after following links; empty for a regular file or one that is not there.
std::string unusualFileKind(const std::filesystem::path& file);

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
    // Waits for the lock; nullopt when the folder cannot be opened (`error` says why). A wait
    // longer than a moment is said on stderr once, so a game held up by another says why.
    static std::optional<FolderLock> acquire(const std::filesystem::path& folder,
                                             std::string* error = nullptr);
    // How long a wait goes unmentioned.
    static constexpr int QUIET_WAIT_MS = 1000;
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
