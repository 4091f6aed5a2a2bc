// Atomic writes through a flushed temporary file and a rename (POSIX).
#include "engine/content/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace fs = std::filesystem;
namespace {

// Writes, reads, backs up and locks files with POSIX calls, reporting failures through an optional
// error string built here. A write goes to a temporary file, which is flushed, closed and renamed
// over the target, in that order; then the folder is flushed. Copies set aside share the same
// write loop but go straight to a free name. FolderLock ties an flock to a descriptor's lifetime,
// and callers hold it around the other calls.
bool fail(std::string* error, const std::string& what, const fs::path& file, int code) {
    if (error) *error = what + " " + file.string() + ": " + std::strerror(code);
    return false;
}

bool writeAll(int fd, std::string_view bytes) {
    // write may accept fewer bytes than asked, so the loop drops what was taken and goes on with
    // the rest. A signal before anything was written only causes another try.
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// After the rename the folder's entry must reach the disk too; failing here loses nothing
// already written, so it is not reported.
void syncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which means the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool writeFileAtomically(const fs::path& file, std::string_view bytes, std::string* error) {
    fs::path folder = file.parent_path();
    // The temporary file sits beside the target because rename cannot replace a file across file
    // systems.
    std::string pattern = (folder / ("." + file.filename().string() + ".tmp-XXXXXX")).string();
    // mkstemp writes the name it chose over the X's, so `pattern` is the real path only after this
    // call.
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) return fail(error, "cannot create a temporary file for", file, errno);
    const fs::path temporary = pattern;
    auto abandon = [&](const std::string& what) {
        // Saved first, since close and unlink may change errno and hide the real cause.
        int code = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        return fail(error, what, file, code);
    };
    // mkstemp makes the file 0600; player files are ordinary files of the user.
    ::fchmod(fd, 0644);
    if (!writeAll(fd, bytes)) return abandon("cannot write");
    // Flushing must come before the rename; otherwise a crash could leave the new name on a file
    // whose bytes never reached the disk.
    if (::fsync(fd) != 0) return abandon("cannot flush");
    int closed = ::close(fd);
    // Cleared even when close failed, so that abandon does not close the same number twice.
    fd = -1;
    if (closed != 0) return abandon("cannot close");
    if (::rename(temporary.c_str(), file.c_str()) != 0) return abandon("cannot replace");
    syncFolder(folder);
    return true;
}

std::optional<std::string> readWholeFile(const fs::path& file, std::string* error,
                                         std::size_t maxBytes) {
    int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0) {
        fail(error, "cannot open", file, errno);
        return std::nullopt;
    }
    std::string bytes;
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(error, "cannot read", file, errno);
            ::close(fd);
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<size_t>(n));
        if (bytes.size() > maxBytes) {
            if (error)
                *error = file.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return bytes;
}

namespace {

fs::path freeAsideName(const fs::path& file) {
    fs::path aside = file.string() + ".bak";
    // symlink_status does not follow links, so a broken link also counts as a taken name. With
    // "a.bak" and "a.bak.1" present, the result is "a.bak.2".
    for (int n = 1; fs::exists(fs::symlink_status(aside)); ++n)
        aside = file.string() + ".bak." + std::to_string(n);
    return aside;
}

} // namespace

std::optional<fs::path> setFileAside(const fs::path& file, std::string* error) {
    fs::path aside = freeAsideName(file);
    if (::rename(file.c_str(), aside.c_str()) != 0) {
        fail(error, "cannot set aside", file, errno);
        return std::nullopt;
    }
    return aside;
}

std::optional<fs::path> copyFileAside(const fs::path& file, std::string* error) {
    std::string why;
    auto bytes = readWholeFile(file, &why);
    if (!bytes) {
        if (error) *error = why;
        return std::nullopt;
    }
    fs::path aside = freeAsideName(file);
    // O_EXCL: a copy that appeared meanwhile is never written over.
    int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) {
        fail(error, "cannot keep a copy of", file, errno);
        return std::nullopt;
    }
    // fsync runs only if the write succeeded, so errno belongs to whichever step failed.
    bool written = writeAll(fd, *bytes) && ::fsync(fd) == 0;
    int code = errno;
    // The descriptor is closed either way, but a close error is reported only when nothing failed
    // before it.
    if (::close(fd) != 0 && written) {
        written = false;
        code = errno;
    }
    if (!written) {
        ::unlink(aside.c_str());
        fail(error, "cannot keep a copy of", file, code);
        return std::nullopt;
    }
    return aside;
}

int removeLeftoverTemporaries(const fs::path& file) {
    const std::string prefix = "." + file.filename().string() + ".tmp-";
    constexpr std::size_t SUFFIX_LENGTH = 6; // mkstemp's XXXXXX
    std::error_code ec;
    int removed = 0;
    // With the error code a folder that cannot be opened gives an empty walk and a result of 0,
    // not an exception.
    for (const auto& entry : fs::directory_iterator(file.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        // The exact length spares longer names that share the prefix: for "a.txt" the prefix has
        // 11 characters, so only names of 17 match.
        if (!name.starts_with(prefix) || name.size() != prefix.size() + SUFFIX_LENGTH) continue;
        if (!entry.is_regular_file(ec)) continue;
        if (fs::remove(entry.path(), ec)) ++removed;
    }
    return removed;
}

std::optional<FolderLock> FolderLock::acquire(const fs::path& folder, std::string* error) {
    // O_CLOEXEC keeps the descriptor out of programs started later, which would otherwise go on
    // holding the lock.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        fail(error, "cannot lock", folder, errno);
        return std::nullopt;
    }
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        int code = errno;
        ::close(fd);
        fail(error, "cannot lock", folder, code);
        return std::nullopt;
    }
    return FolderLock(fd);
}

FolderLock::~FolderLock() {
    // A moved-from lock holds -1, so only the last owner closes the descriptor.
    if (fd_ >= 0) ::close(fd_); // closing the last descriptor releases the lock
}

} // namespace engine
