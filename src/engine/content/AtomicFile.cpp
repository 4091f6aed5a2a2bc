// Atomic writes through a flushed temporary file and a rename (POSIX).
#include "engine/content/AtomicFile.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace engine {
namespace fs = std::filesystem;
namespace {

// The code is passed in because cleanup calls may overwrite errno before the message is built. It
// returns false so that callers can report and return in one statement.
bool fail(std::string* error, const std::string& what, const fs::path& file, int code) {
    if (error) *error = what + " " + file.string() + ": " + std::strerror(code);
    return false;
}

// write() may take fewer bytes than it was given, so the loop goes on with the rest. On false,
// errno still holds the cause for the caller.
bool writeAll(int fd, std::string_view bytes) {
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
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// An empty result means a regular file; other kinds give words that fit after "is" in a message.
std::string kindOfMode(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

} // namespace

// Following links first means the rename replaces the file a link points to and the link itself
// survives. A target that does not exist yet simply ends the walk.
fs::path writeTarget(const fs::path& file) {
    fs::path target = file;
    std::error_code ec;
    // A loop of links ends the walk where it stands; the write then fails there, saying so.
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(target, ec)); ++hops) {
        fs::path next = fs::read_symlink(target, ec);
        if (ec) break;
        // A relative link counts from the folder that holds it: /a/b pointing to ../c/d becomes
        // /a/../c/d.
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

// A path that cannot be examined, such as a missing file, also gives an empty result, so this does
// not tell whether the file exists.
std::string unusualFileKind(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return {};
    return kindOfMode(st.st_mode);
}

// The order matters: write, flush, close, rename, then sync the folder. Renaming before the flush
// could leave the final name on incomplete data after a crash, whereas this way the old file stays
// whole until the new one is on disk.
bool writeFileAtomically(const fs::path& given, std::string_view bytes, std::string* error) {
    // The temporary file goes beside the file that is replaced, so the rename stays on one disk.
    const fs::path file = writeTarget(given);
    fs::path folder = file.parent_path();
    // removeLeftoverTemporaries() looks for this same name shape, so change both together. mkstemp
    // fills in the X's inside the string, which is why `temporary` is taken from it afterwards.
    std::string pattern = (folder / ("." + file.filename().string() + ".tmp-XXXXXX")).string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) return fail(error, "cannot create a temporary file for", file, errno);
    const fs::path temporary = pattern;
    auto abandon = [&](const std::string& what) {
        // Saved first, because close and unlink can change errno.
        int code = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        return fail(error, what, file, code);
    };
    // mkstemp makes the file 0600; player files are ordinary files of the user.
    ::fchmod(fd, 0644);
    if (!writeAll(fd, bytes)) return abandon("cannot write");
    if (::fsync(fd) != 0) return abandon("cannot flush");
    int closed = ::close(fd);
    // Cleared before the result is tested, so that abandon() does not close the descriptor a
    // second time; its number may already belong to another file.
    fd = -1;
    if (closed != 0) return abandon("cannot close");
    if (::rename(temporary.c_str(), file.c_str()) != 0) return abandon("cannot replace");
    syncFolder(folder);
    return true;
}

std::optional<std::string> readWholeFile(const fs::path& file, std::string* error,
                                         std::size_t maxBytes) {
    // O_NONBLOCK: opening a named pipe must not wait for a writer that may never come.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        fail(error, "cannot open", file, errno);
        return std::nullopt;
    }
    auto refuse = [&](const std::string& why) -> std::optional<std::string> {
        if (error) *error = why;
        ::close(fd);
        return std::nullopt;
    };
    struct stat st {};
    // The checks use the open descriptor rather than the path, so the file examined is the one
    // that is read, even if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        fail(error, "cannot read", file, errno);
        ::close(fd);
        return std::nullopt;
    }
    if (std::string kind = kindOfMode(st.st_mode); !kind.empty())
        return refuse(file.string() + " is " + kind + ", not a regular file");
    const std::string tooLarge =
        file.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
    // Refuses a large file before reading any of it. A file of exactly maxBytes passes.
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return refuse(tooLarge);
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
        // A file growing while it is read is held to the same limit.
        if (bytes.size() > maxBytes) return refuse(tooLarge);
    }
    ::close(fd);
    return bytes;
}

namespace {

fs::path freeAsideName(const fs::path& file) {
    fs::path aside = file.string() + ".bak";
    // Tries .bak, then .bak.1, .bak.2 and so on. symlink_status makes a dangling link count as a
    // taken name.
    for (int n = 1; fs::exists(fs::symlink_status(aside)); ++n)
        aside = file.string() + ".bak." + std::to_string(n);
    return aside;
}

} // namespace

// Moves the file, so its old name is free afterwards. If `file` is a link, the link itself is
// moved and not what it points to.
std::optional<fs::path> setFileAside(const fs::path& file, std::string* error) {
    fs::path aside = freeAsideName(file);
    if (::rename(file.c_str(), aside.c_str()) != 0) {
        fail(error, "cannot set aside", file, errno);
        return std::nullopt;
    }
    return aside;
}

// Unlike setFileAside(), this leaves the original where it is. What readWholeFile() refuses, such
// as a folder or a file over its size limit, is refused here with the same message.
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
    bool written = writeAll(fd, *bytes) && ::fsync(fd) == 0;
    // Keeps the cause of a failed write or flush before close can change errno. A close error
    // counts only when both of those succeeded.
    int code = errno;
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

// A temporary of a write still under way matches as well, and removing it makes that write's
// rename fail, so call this only when nobody else is writing the file. A folder that cannot be
// listed gives 0.
int removeLeftoverTemporaries(const fs::path& file) {
    const std::string prefix = "." + file.filename().string() + ".tmp-";
    constexpr std::size_t SUFFIX_LENGTH = 6; // mkstemp's XXXXXX
    std::error_code ec;
    int removed = 0;
    for (const auto& entry : fs::directory_iterator(file.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        // The exact length spares other names with the same start: for "save", ".save.tmp-a1B2c3"
        // matches but ".save.tmp-old" stays.
        if (!name.starts_with(prefix) || name.size() != prefix.size() + SUFFIX_LENGTH) continue;
        if (!entry.is_regular_file(ec)) continue;
        if (fs::remove(entry.path(), ec)) ++removed;
    }
    return removed;
}

std::optional<FolderLock> FolderLock::acquire(const fs::path& folder, std::string* error) {
    // The lock sits on the folder itself, so no lock file is left behind. O_CLOEXEC keeps a
    // program started meanwhile from inheriting the descriptor and with it the lock.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        fail(error, "cannot lock", folder, errno);
        return std::nullopt;
    }
    const auto start = std::chrono::steady_clock::now();
    bool told = false;
    // Polling without blocking leaves room to tell the user about a long wait. There is no time
    // limit: it goes on until the lock is free or flock fails for another reason. flock is
    // advisory, so it holds back only those who also ask for it.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) {
            int code = errno;
            ::close(fd);
            fail(error, "cannot lock", folder, code);
            return std::nullopt;
        }
        if (!told &&
            std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(QUIET_WAIT_MS)) {
            std::cerr << "pebblix: waiting for another game or tool to finish writing in "
                      << folder.string() << "\n";
            told = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (told) std::cerr << "pebblix: " << folder.string() << " is free again; going on\n";
    return FolderLock(fd);
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_); // closing the last descriptor releases the lock
}

} // namespace engine
