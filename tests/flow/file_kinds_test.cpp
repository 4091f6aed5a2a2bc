// Every file the game and its tools read, given as something that is not a plain small file:
// a clear message, no hang, no flood of memory, and the player's files left as they were.
#include "save_test_support.h"

#include "engine/content/AtomicFile.h"
#include "engine/content/PrefsStore.h"
#include "flow/PlayerData.h"
#include "input/InputReplay.h"
#include "leveldata/LevelFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A reader's answer: empty when it read the file, else the message it gave.
using Reader = std::function<std::string(const fs::path&)>;

const std::map<std::string, Reader>& readers() {
    static const std::map<std::string, Reader> all = {
        {"settings",
         [](const fs::path& p) {
             engine::PrefsStore prefs(p, engine::PrefsStore::Access::ReadOnly);
             return prefs.loadError();
         }},
        {"save, its last good copy, pebblix-save show",
         [](const fs::path& p) {
             std::string error;
             return flow::PlayerData::readFile(p, &error) ? std::string() : error;
         }},
        {"replay",
         [](const fs::path& p) {
             std::string error;
             return input::InputReplay::read(p, &error) ? std::string() : error;
         }},
        {"level file, pebblix-level",
         [](const fs::path& p) { return pebblix::readLevelFile(p).error; }},
        {"content, the clear mark",
         [](const fs::path& p) {
             std::string error;
             return engine::readWholeFile(p, &error) ? std::string() : error;
         }},
    };
    return all;
}

// Runs `reader` in a child process, so that a reader that hangs fails the test instead of
// stopping it; nullopt when it had not answered within a few seconds.
std::optional<std::string> answerWithin(const Reader& reader, const fs::path& file) {
    int out[2];
    if (::pipe(out) != 0) return std::nullopt;
    pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        std::string said = "answer:" + reader(file);
        ssize_t ignored = ::write(out[1], said.data(), said.size());
        (void)ignored;
        ::_exit(0);
    }
    ::close(out[1]);
    std::string said;
    for (int waited = 0; waited < 500; ++waited) {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child) {
            char buffer[4096];
            while (ssize_t n = ::read(out[0], buffer, sizeof buffer)) {
                if (n < 0) break;
                said.append(buffer, static_cast<size_t>(n));
            }
            ::close(out[0]);
            if (!said.starts_with("answer:")) return "<the reader crashed>";
            return said.substr(7);
        }
        ::usleep(10000);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(out[0]);
    return std::nullopt;
}

struct Kind {
    const char* name;
    // Makes the thing at `path`; false when this machine cannot (the case is skipped).
    std::function<bool(const testsupport::ScratchFolder&, const fs::path& path)> make;
    const char* saying; // in every reader's message
};

bool link(const fs::path& target, const fs::path& path) {
    std::error_code ec;
    fs::create_symlink(target, path, ec);
    return !ec;
}

bool hugeFile(const fs::path& path) {
    // Sparse: a gigabyte that takes no room on the disk.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd < 0) return false;
    bool made = ::ftruncate(fd, 1 << 30) == 0;
    return ::close(fd) == 0 && made;
}

bool unreadableFile(const fs::path& path) {
    // Whoever may read anything (root) cannot make one.
    if (::geteuid() == 0) return false;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0);
    return fd >= 0 && ::close(fd) == 0;
}

const Kind KINDS[] = {
    {"a named pipe", [](auto&, const fs::path& p) { return ::mkfifo(p.c_str(), 0644) == 0; },
     "not a regular file"},
    {"a link to a named pipe",
     [](auto& dir, const fs::path& p) {
         return ::mkfifo((dir / "pipe").c_str(), 0644) == 0 && link(dir / "pipe", p);
     },
     "not a regular file"},
    {"a folder", [](auto&, const fs::path& p) { return fs::create_directory(p); }, "folder"},
    {"a link to a folder",
     [](auto& dir, const fs::path& p) {
         return fs::create_directory(dir / "inner") && link(dir / "inner", p);
     },
     "folder"},
    {"a device", [](auto&, const fs::path& p) { return link("/dev/null", p); },
     "not a regular file"},
    {"endless (a link to /dev/zero)", [](auto&, const fs::path& p) { return link("/dev/zero", p); },
     "not a regular file"},
    {"huge", [](auto&, const fs::path& p) { return hugeFile(p); }, "bytes"},
    {"a link to a huge file",
     [](auto& dir, const fs::path& p) { return hugeFile(dir / "big") && link(dir / "big", p); },
     "bytes"},
    {"a link to nothing", [](auto& dir, const fs::path& p) { return link(dir / "absent", p); },
     "No such file"},
    {"unreadable", [](auto&, const fs::path& p) { return unreadableFile(p); }, "Permission denied"},
};

// What the thing at `path` is: its kind and size after following links, or "absent".
std::string describe(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return "absent";
    return std::to_string(st.st_mode) + "/" + std::to_string(st.st_size);
}

} // namespace

TEST(FileKinds, EveryReaderRefusesWhatIsNotASmallRegularFileAndSaysWhy) {
    for (const Kind& kind : KINDS) {
        for (const auto& [reader, read] : readers()) {
            testsupport::ScratchFolder dir;
            const fs::path file = dir / "file";
            if (!kind.make(dir, file)) {
                std::printf("skipped %s: this machine cannot make it\n", kind.name);
                continue;
            }
            const std::string before = describe(file);
            auto said = answerWithin(read, file);
            ASSERT_TRUE(said) << reader << " hangs on " << kind.name;
            EXPECT_NE(said->find(kind.saying), std::string::npos)
                << reader << ", " << kind.name << ": " << *said;
            EXPECT_NE(said->find(file.string()), std::string::npos)
                << reader << ", " << kind.name << " names the file: " << *said;
            EXPECT_LT(said->size(), 600u) << reader << ", " << kind.name;
            EXPECT_EQ(describe(file), before)
                << reader << ", " << kind.name << " is left as it was";
        }
    }
}

// An empty file is a file: read as empty where that means something, else refused as damaged.
TEST(FileKinds, AnEmptyFileIsReadOrRefusedAsDamaged) {
    testsupport::ScratchFolder dir;
    dir.write("empty", "");
    const std::map<std::string, bool> readsEmpty = {
        {"settings", false},
        {"save, its last good copy, pebblix-save show", false},
        {"replay", false},
        {"level file, pebblix-level", false},
        {"content, the clear mark", true},
    };
    for (const auto& [reader, read] : readers()) {
        auto said = answerWithin(read, dir / "empty");
        ASSERT_TRUE(said) << reader;
        EXPECT_EQ(said->empty(), readsEmpty.at(reader)) << reader << ": " << *said;
    }
}
