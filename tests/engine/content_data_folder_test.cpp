// DataFolder: which folder the game uses, and creating it.
#include "content_support.h"

#include "engine/content/DataFolder.h"

#include <map>

using engine::DataFolder;
using engine::DataFolderSources;
using engine::resolveDataFolder;

namespace {

// The cases read a captured map instead of the process environment, so the result does not depend
// on the machine. A name missing from the map gives nullptr, as getenv does for an unset variable,
// which keeps unset distinct from set but empty.
DataFolderSources withEnv(std::map<std::string, std::string> env) {
    DataFolderSources sources;
    // The lambda owns the map, so the pointers it hands out stay valid only while this copy of
    // getEnv lives.
    sources.getEnv = [env = std::move(env)](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
    return sources;
}

} // namespace

// Each stronger source is added while the weaker ones stay set, so each expectation shows one
// source winning over those below it. The override is used as given, while the XDG path gets
// "pebblix" appended.
TEST(DataFolder, ResolvesInOrderOfPreference) {
    auto sources = withEnv({{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}});
    EXPECT_EQ(resolveDataFolder(sources).path(), "/xdg/pebblix");
    sources.platformPath = "/platform/pebblix";
    EXPECT_EQ(resolveDataFolder(sources).path(), "/platform/pebblix");
    sources.override = "/chosen";
    EXPECT_EQ(resolveDataFolder(sources).path(), "/chosen");
}

TEST(DataFolder, FallsBackToHomeWhenXdgIsUnsetOrRelative) {
    EXPECT_EQ(resolveDataFolder(withEnv({{"HOME", "/home/p"}})).path(),
              "/home/p/.local/share/pebblix");
    EXPECT_EQ(resolveDataFolder(withEnv({{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/p"}})).path(),
              "/home/p/.local/share/pebblix");
    // Set but empty must count as unset; otherwise the result would be a relative path.
    EXPECT_EQ(resolveDataFolder(withEnv({{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}})).path(),
              "/home/p/.local/share/pebblix");
}

TEST(DataFolder, WithNowhereToGoCreateFailsSayingWhy) {
    DataFolder none = resolveDataFolder(withEnv({}));
    EXPECT_TRUE(none.path().empty());
    EXPECT_FALSE(none.exists());
    std::string error;
    EXPECT_FALSE(none.create(&error));
    EXPECT_NE(error.find("--data-dir"), std::string::npos) << error;
}

TEST(DataFolder, CreateMakesTheFolderAndItsParents) {
    contenttest::TempFolder dir;
    DataFolder folder(dir / "a" / "b" / "pebblix");
    EXPECT_FALSE(folder.exists());
    EXPECT_TRUE(folder.create());
    EXPECT_TRUE(folder.exists());
    EXPECT_TRUE(folder.create()); // already there
    EXPECT_EQ(folder.file("pebblix_save.dat"), dir / "a" / "b" / "pebblix" / "pebblix_save.dat");
    // A plain file already holds the name, so no folder can be made there.
    dir.write("blocked", "a file");
    std::string error;
    EXPECT_FALSE(DataFolder(dir / "blocked").create(&error));
    EXPECT_FALSE(error.empty());
}

TEST(DataFolder, ReadsTheDataDirOption) {
    using Args = std::vector<std::string_view>;
    EXPECT_EQ(engine::dataDirArgument(Args{"pebblix", "--data-dir", "/tmp/x"}), "/tmp/x");
    EXPECT_EQ(engine::dataDirArgument(Args{"pebblix", "--fixed-dt", "--data-dir=/tmp/y"}),
              "/tmp/y");
    EXPECT_EQ(engine::dataDirArgument(Args{"pebblix", "--data-dir"}), std::nullopt);
    EXPECT_EQ(engine::dataDirArgument(Args{"pebblix", "--data-directory=/z"}), std::nullopt);
    // A following word that is itself an option is not swallowed as the folder.
    EXPECT_EQ(engine::dataDirArgument(Args{"pebblix", "--data-dir", "--headless"}), std::nullopt);
}
