// Atomic writes: the old file or the new one, never a half file, and nothing left behind.
#include "../support/FileSizeLimit.h"
#include "content_support.h"

#include "engine/content/AtomicFile.h"

#include <sys/wait.h>
#include <unistd.h>

using contenttest::TempFolder;
using engine::setFileAside;
using engine::writeFileAtomically;

// Writes files in a temporary folder and then checks both what the target holds and the folder's
// full listing, so a leftover temporary file fails a test as surely as wrong contents. Failures
// are forced at different steps: while writing, at the final rename, and from a folder that does
// not exist. The last test covers setting a file aside under a fresh backup name.
TEST(AtomicFile, WritesAndReplacesLeavingOnlyTheTarget) {
    TempFolder dir;
    ASSERT_TRUE(writeFileAtomically(dir / "save.dat", "first"));
    ASSERT_TRUE(writeFileAtomically(dir / "save.dat", "second, longer"));
    EXPECT_EQ(dir.read("save.dat"), "second, longer");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"save.dat"});
}

TEST(AtomicFile, AFailureMidWayKeepsTheOldFileAndLeavesNoHalfFile) {
    TempFolder dir;
    dir.write("save.dat", "old contents");
    // A file size limit makes the write fail after its first 4 KiB, as a full disk would.
    std::string error;
    // Declared outside the block so that the result outlives the limit, which is lifted at the
    // block's end before the checks run.
    bool written;
    {
        testsupport::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.applied());
        // 1 MiB against a limit of 4096 bytes, so the write starts well and fails partway.
        written = writeFileAtomically(dir / "save.dat", std::string(1 << 20, 'x'), &error);
    }

    EXPECT_FALSE(written);
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_NE(error.find((dir / "save.dat").string()), std::string::npos) << error;
    EXPECT_EQ(dir.read("save.dat"), "old contents");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"save.dat"});
}

TEST(AtomicFile, AFailedRenameRemovesTheTemporaryFile) {
    TempFolder dir;
    // A plain file cannot be renamed over a folder, so the new contents are written in full and
    // the failure comes at the last step.
    std::filesystem::create_directory(dir / "save.dat"); // a folder where the file should go
    dir.write("save.dat/inside", "kept");
    std::string error;
    EXPECT_FALSE(writeFileAtomically(dir / "save.dat", "new", &error));
    EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
    EXPECT_EQ(dir.read("save.dat/inside"), "kept");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"save.dat"});
}

TEST(AtomicFile, AMissingFolderIsReported) {
    TempFolder dir;
    std::string error;
    // The missing parent folder is not created on the way; the write fails and the temporary
    // folder stays empty.
    EXPECT_FALSE(writeFileAtomically(dir / "absent" / "save.dat", "x", &error));
    EXPECT_NE(error.find("absent"), std::string::npos) << error;
    EXPECT_TRUE(dir.names().empty());
}

TEST(AtomicFile, SettingAsideNeverOverwritesAnEarlierCopy) {
    TempFolder dir;
    dir.write("prefs.txt", "one");
    EXPECT_EQ(setFileAside(dir / "prefs.txt"), dir / "prefs.txt.bak");
    dir.write("prefs.txt", "two");
    // The plain .bak name is taken by now, so a number is added, counting up from 1 to the first
    // free one.
    EXPECT_EQ(setFileAside(dir / "prefs.txt"), dir / "prefs.txt.bak.1");
    dir.write("prefs.txt", "three");
    EXPECT_EQ(setFileAside(dir / "prefs.txt"), dir / "prefs.txt.bak.2");
    EXPECT_EQ(dir.read("prefs.txt.bak"), "one");
    EXPECT_EQ(dir.read("prefs.txt.bak.1"), "two");
    EXPECT_EQ(dir.read("prefs.txt.bak.2"), "three");
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.txt"));
    std::string error;
    // The file was moved, not copied, so there is nothing left to set aside and the result tests
    // as false.
    EXPECT_FALSE(setFileAside(dir / "prefs.txt", &error));
    EXPECT_FALSE(error.empty());
}

// A player who keeps the save elsewhere and links to it keeps the link: the file it leads to is
// the one replaced, so the copy elsewhere goes on getting every save.
TEST(AtomicFile, AWriteGoesThroughALinkAndKeepsIt) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "elsewhere");
    dir.write("elsewhere/save.dat", "old");
    std::filesystem::create_symlink(dir / "elsewhere" / "save.dat", dir / "save.dat");
    std::filesystem::create_symlink("save.dat", dir / "link-to-link.dat"); // relative, twice
    ASSERT_TRUE(writeFileAtomically(dir / "save.dat", "new"));
    ASSERT_TRUE(writeFileAtomically(dir / "link-to-link.dat", "newer"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "save.dat"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link-to-link.dat"));
    EXPECT_EQ(dir.read("elsewhere/save.dat"), "newer");
}

// A game held up by another holding the folder's lock says so after a moment, then goes on.
TEST(AtomicFile, AWaitForTheFolderLockIsSaidAfterAMoment) {
    TempFolder dir;
    int held[2];
    ASSERT_EQ(::pipe(held), 0);
    pid_t other = ::fork();
    if (other == 0) {
        auto lock = engine::FolderLock::acquire(dir.path());
        char ready = 1;
        ssize_t ignored = ::write(held[1], &ready, 1);
        (void)ignored;
        ::usleep((engine::FolderLock::QUIET_WAIT_MS + 500) * 1000);
        ::_exit(0);
    }
    char ready = 0;
    ASSERT_EQ(::read(held[0], &ready, 1), 1);
    testing::internal::CaptureStderr();
    auto lock = engine::FolderLock::acquire(dir.path());
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(lock);
    EXPECT_NE(said.find("waiting for another game or tool"), std::string::npos) << said;
    EXPECT_NE(said.find("free again"), std::string::npos) << said;
    ::waitpid(other, nullptr, 0);
}
