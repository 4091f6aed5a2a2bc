// The picture cache: kept pictures come back as drawn, and damaged files are never used.
#include "platform/gl/PictureCache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <unistd.h>

namespace platform::gl {
namespace {

namespace fs = std::filesystem;

// The 7 x 5 picture has unequal sides, so swapped dimensions would show. Its 140 bytes are all
// different, because 37 is odd and i * 37 + 11 repeats modulo 256 only after 256 steps; a shifted
// or reordered byte therefore breaks the comparison.
TextureImage sample() {
    TextureImage image(7, 5);
    for (size_t i = 0; i < image.pixels().size(); ++i)
        image.pixels()[i] = static_cast<std::uint8_t>(i * 37 + 11);
    return image;
}

// A file that cannot be opened reads as an empty string, not as an error, so callers have to check
// for that.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
void writeBytes(const fs::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the next call reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Each test works in a folder of its own, and drawn_ tells a hit from a miss: it rises only when
// the cache calls the drawing function. The folder is not created here, so the cache has to make
// it.
class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id separates test runs going on at once, and the test name separates tests
        // within a run. A parameterised name contains a slash, which makes the folder a nested
        // one.
        folder_ = fs::temp_directory_path() /
                  ("pebblix-picture-cache-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    // The picture from the cache, counting how often it had to be drawn.
    TextureImage get(std::uint64_t key = 1) {
        // A new PictureCache for every call means no object carries a picture over from the call
        // before.
        return PictureCache(folder_).picture("sample", key, [this] {
            ++drawn_;
            return sample();
        });
    }
    fs::path folder_;
    int drawn_ = 0;
};

TEST_F(PictureCacheTest, AKeptPictureComesBackWithoutDrawing) {
    // The first call finds an empty folder and draws; the second must return the same pixels with
    // the count still at 1.
    EXPECT_EQ(get().pixels(), sample().pixels());
    TextureImage again = get();
    EXPECT_EQ(drawn_, 1);
    EXPECT_EQ(again.width(), 7);
    EXPECT_EQ(again.height(), 5);
    EXPECT_EQ(again.pixels(), sample().pixels());
}

TEST_F(PictureCacheTest, AnotherKeyDrawsAgain) {
    get(1);
    get(2);
    // Both keys share the name "sample", so a file kept for key 1 must not answer for key 2.
    EXPECT_EQ(drawn_, 2);
    get(2);
    EXPECT_EQ(drawn_, 2) << "the picture for the new key is kept in turn";
}

TEST_F(PictureCacheTest, NoFolderKeepsNothing) {
    // An empty path turns keeping off: both calls draw, and the picture is still returned.
    folder_.clear();
    get();
    get();
    EXPECT_EQ(drawn_, 2);
}

struct Damage {
    const char* name;
    // Edits the file's bytes in place; the test then writes them back over the kept file.
    std::function<void(std::string&)> apply;
};

class DamagedPictureTest : public PictureCacheTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedPictureTest, IsDrawnAgainAndRewritten) {
    get();
    const fs::path file = PictureCache(folder_).file("sample");
    std::string bytes = readBytes(file);
    // Empty bytes would mean nothing was kept. The edits below also need content: pop_back() and
    // b.size() - 3 are undefined on an empty string.
    ASSERT_FALSE(bytes.empty());
    GetParam().apply(bytes);
    writeBytes(file, bytes);
    // The count goes from 1 to 2 as the damaged file is refused, then stays at 2 because this call
    // has written a good file again.
    EXPECT_EQ(get().pixels(), sample().pixels());
    EXPECT_EQ(drawn_, 2) << "a damaged file must not be used";
    get();
    EXPECT_EQ(drawn_, 2) << "the damaged file is replaced by a whole one";
}

// Several of these edits leave the file's length unchanged, so comparing lengths cannot catch
// them. OnePixelChanged flips one bit near the end, and SizeChanged turns the width from 7 into 9
// while the pixel bytes stay as they were.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPictureTest,
    ::testing::Values(Damage{"Empty", [](std::string& b) { b.clear(); }},
                      Damage{"HeaderOnly", [](std::string& b) { b.resize(32); }},
                      Damage{"CutShort", [](std::string& b) { b.pop_back(); }},
                      Damage{"LongerThanWritten", [](std::string& b) { b += "extra"; }},
                      Damage{"OnePixelChanged", [](std::string& b) { b[b.size() - 3] ^= 0x10; }},
                      Damage{"SizeChanged",
                             [](std::string& b) { b[32] = 9; }}, // the width, after the header
                      Damage{"KeyChanged", [](std::string& b) { b[8] ^= 1; }},
                      Damage{"LengthHuge", [](std::string& b) { b[23] = '\x7f'; }},
                      Damage{"NotOurs", [](std::string& b) { b = std::string(b.size(), 'x'); }}),
    [](const ::testing::TestParamInfo<Damage>& p) { return std::string(p.param.name); });

TEST_F(PictureCacheTest, AFolderThatCannotBeMadeStillGivesThePicture) {
    fs::create_directories(folder_);
    writeBytes(folder_ / "blocked", "a file where the folder should be");
    // The cache folder's path now names a regular file, so no directory can be made there. Failing
    // to keep the picture must not fail the call, hence two draws.
    folder_ /= "blocked";
    EXPECT_EQ(get().pixels(), sample().pixels());
    EXPECT_EQ(get().pixels(), sample().pixels());
    EXPECT_EQ(drawn_, 2);
}

TEST_F(PictureCacheTest, AFontAtlasComesBackWhole) {
    FontFace::Atlas atlas;
    atlas.width = 4;
    atlas.height = 2;
    atlas.pixelHeight = 48;
    atlas.ascent = 37.5f;
    // One coverage byte for each of the 4 x 2 pixels.
    atlas.coverage = {0, 10, 20, 30, 40, 50, 60, 255};
    // The fractions are exact in binary, so the checks below can compare floats with EXPECT_EQ.
    // Negative and fractional values would expose fields stored as unsigned or whole numbers.
    atlas.chars = {{1, 2, 3, 4, 0.5f, -7, 11}, {5, 6, 7, 8, -1, 2.25f, 9}};
    int baked = 0;
    auto make = [&]() -> std::optional<FontFace::Atlas> {
        ++baked;
        return atlas;
    };
    PictureCache cache(folder_);
    // This call only fills the cache; the next, with the same name and key, must be answered
    // without running make.
    cache.atlas("font", 3, make);
    auto kept = cache.atlas("font", 3, make);
    EXPECT_EQ(baked, 1);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->width, 4);
    EXPECT_EQ(kept->height, 2);
    EXPECT_EQ(kept->pixelHeight, 48);
    EXPECT_EQ(kept->ascent, 37.5f);
    EXPECT_EQ(kept->coverage, atlas.coverage);
    ASSERT_EQ(kept->chars.size(), 2u);
    EXPECT_EQ(kept->chars[1].offsetY, 2.25f);
    EXPECT_EQ(kept->chars[0].advance, 11);
}

TEST_F(PictureCacheTest, NoFontIsNotKept) {
    int baked = 0;
    auto none = [&]() -> std::optional<FontFace::Atlas> {
        ++baked;
        return std::nullopt;
    };
    PictureCache cache(folder_);
    // An empty result is passed on to the caller but not stored, so the second call runs the
    // function again.
    EXPECT_FALSE(cache.atlas("font", 3, none));
    EXPECT_FALSE(cache.atlas("font", 3, none));
    EXPECT_EQ(baked, 2) << "a font installed later must still be baked";
}

TEST(PictureCacheFolder, FollowsXdgCacheHomeAndIgnoresARelativeOne) {
    const char* oldXdg = std::getenv("XDG_CACHE_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copies are needed because setenv() may invalidate the pointers getenv() returned. Afterwards
    // those pointers serve only to tell whether a variable was set.
    std::string keepXdg = oldXdg ? oldXdg : "", keepHome = oldHome ? oldHome : "";
    setenv("HOME", "/home/player", 1);
    setenv("XDG_CACHE_HOME", "/var/cache/me", 1);
    EXPECT_EQ(PictureCache::defaultFolder(), fs::path("/var/cache/me/pebblix"));
    // A relative path would depend on the working directory, so it is passed over in favour of
    // .cache under HOME.
    setenv("XDG_CACHE_HOME", "relative", 1);
    EXPECT_EQ(PictureCache::defaultFolder(), fs::path("/home/player/.cache/pebblix"));
    unsetenv("XDG_CACHE_HOME");
    unsetenv("HOME");
    // With neither variable set the result is the empty path, the same value that makes a cache
    // keep nothing.
    EXPECT_EQ(PictureCache::defaultFolder(), fs::path());
    // Both variables are unset at this point, so one that was missing at the start needs no
    // restoring.
    if (oldXdg) setenv("XDG_CACHE_HOME", keepXdg.c_str(), 1);
    if (oldHome) setenv("HOME", keepHome.c_str(), 1);
}

} // namespace
} // namespace platform::gl
