// Level files on disk.
#include "leveldata/LevelFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace pebblix {

// Every failure, from opening to parsing, comes back as a result with an empty level and a message
// that starts with the path.
LevelParseResult readLevelFile(const std::filesystem::path& path) {
    auto unreadable = [&](int code) -> LevelParseResult {
        return {std::nullopt, path.string() + ": cannot be read: " + std::strerror(code)};
    };
    // Never waits on a pipe: O_NONBLOCK, and only a regular file is read at all.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return unreadable(errno);
    // Closes the descriptor on every return below, including the early error ones.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // The check asks about the open descriptor rather than the path, so it describes the very file
    // that is read next.
    if (::fstat(fd, &st) != 0) return unreadable(errno);
    if (!S_ISREG(st.st_mode))
        return {std::nullopt, path.string() + ": " +
                                  (S_ISDIR(st.st_mode) ? "is a folder" : "is not a regular file") +
                                  ", not a level file"};
    // Read at most one byte past the limit, so a huge file is refused without reading it all.
    std::string text(MAX_LEVEL_FILE_BYTES + 1, '\0');
    std::size_t got = 0;
    // One read may deliver less than asked for, so reading goes on until the end of the file or a
    // full buffer. A read interrupted by a signal is simply tried again.
    while (got < text.size()) {
        ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return unreadable(errno);
        }
        got += static_cast<std::size_t>(n);
    }
    // Cuts off the zero bytes that were never filled. Only a file over the limit can fill all
    // 262145 bytes, which the next check refuses.
    text.resize(got);
    if (text.size() > MAX_LEVEL_FILE_BYTES)
        return {std::nullopt, path.string() + ":1:1: expected a level file of at most " +
                                  std::to_string(MAX_LEVEL_FILE_BYTES) + " bytes"};
    return parseLevel(text, path.string());
}

std::vector<std::filesystem::path> listLevelFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code passed in, a folder that cannot be opened gives an empty list instead of
    // an exception.
    for (auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == LEVEL_FILE_EXTENSION)
            files.push_back(entry.path());
    // Directory order is unspecified. Paths compare as text, so Level10 would come before Level2,
    // while Level002 comes before Level010.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace pebblix
