// Where the game reads its content from: the override, the installed layout, the build tree.
#include "app/ContentFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace app {
namespace {

namespace fs = std::filesystem;

// Builds a throwaway folder tree with an installed layout, a build tree, its source content and an
// override, then asks ContentFolder which content a program at a given path would read. SetUp
// makes the tree afresh for each test, places describes it to the finder, and TearDown deletes it.
// The programs themselves are never created; only their paths matter.
class ContentFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests running at the same time out of each
        // other's folders.
        root = fs::temp_directory_path() /
               ("pebblix-content-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by an earlier run that was cut short may still
        // be here.
        fs::remove_all(root);
        for (auto folder : {"prefix/share/pebblix/content", "source/content", "override"}) {
            fs::create_directories(root / folder / "levels");
            fs::create_directories(root / folder / "scenes");
        }
        fs::create_directories(root / "prefix/bin");
        fs::create_directories(root / "build/src");
        fs::create_directories(root / "half/levels"); // no scenes/: not content
    }
    void TearDown() override { fs::remove_all(root); }

    // A null `override` stands for a variable that is not set, as getenv reports it.
    ContentFolder::Places places(const fs::path& program, const char* override = nullptr) {
        ContentFolder::Places p;
        p.override = override;
        p.program = program;
        // This is relative to the folder the program is in: prefix/bin/pebblix leads to
        // prefix/share/pebblix/content.
        p.installed = "../share/pebblix/content";
        p.buildTree = root / "build";
        p.sourceContent = root / "source/content";
        return p;
    }

    fs::path root;
};

TEST_F(ContentFolderTest, PicksTheFirstPlaceThatHoldsContent) {
    // The string has a name because the cases below keep a pointer into it.
    const std::string override = (root / "override").string();
    const struct {
        const char* what;
        fs::path program;
        const char* override;
        fs::path expected;
    } cases[] = {
        {"installed", root / "prefix/bin/pebblix", nullptr, root / "prefix/share/pebblix/content"},
        {"build tree", root / "build/src/pebblix", nullptr, root / "source/content"},
        {"override over installed", root / "prefix/bin/pebblix", override.c_str(), root / "override"},
        {"override over build tree", root / "build/src/pebblix", override.c_str(), root / "override"},
        {"an empty override is unset", root / "prefix/bin/pebblix", "", root / "prefix/share/pebblix/content"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto found = ContentFolder::find(places(c.program, c.override), &error);
        ASSERT_TRUE(found) << c.what << ": " << error;
        // Paths are normalised first, since one reached through "../share" differs in spelling
        // from the expected one.
        EXPECT_EQ(found->lexically_normal(), c.expected.lexically_normal()) << c.what;
    }
}

TEST_F(ContentFolderTest, MissingContentSaysWhereItLookedAndNeverFallsBackOnAStrangeTree) {
    std::string error;
    // A program copied elsewhere does not read the source tree it was once built from.
    EXPECT_FALSE(ContentFolder::find(places(root / "elsewhere/bin/pebblix"), &error));
    EXPECT_NE(error.find((root / "elsewhere/share/pebblix/content").string()), std::string::npos) << error;
    // The error may quote paths under root, and root holds this test's name, so a name containing
    // "source" in lower case would make this check fail.
    EXPECT_EQ(error.find("source"), std::string::npos) << error;
    EXPECT_NE(error.find("PEBBLIX_CONTENT_DIR"), std::string::npos) << error;

    // A wrong override is reported rather than passed over for the installed content.
    const std::string half = (root / "half").string();
    // The installed content is present for this program, so an empty result shows that the
    // override was not passed over.
    EXPECT_FALSE(ContentFolder::find(places(root / "prefix/bin/pebblix", half.c_str()), &error));
    EXPECT_NE(error.find(half), std::string::npos) << error;
}

} // namespace
} // namespace app
