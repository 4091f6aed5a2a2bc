// PrefsStore: values survive a restart exactly; damaged files are kept aside, never lost.
#include "content_support.h"

#include "engine/content/PrefsStore.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

using contenttest::TempFolder;
using engine::PrefsStore;

TEST(PrefsStore, AbsentKeysGiveTheDefault) {
    // A store built without a path has no file behind it, so everything here happens in memory.
    PrefsStore prefs;
    EXPECT_EQ(prefs.getInt("cl", 7), 7);
    EXPECT_EQ(prefs.getFloat("musicVolume", 0.5f), 0.5f);
    prefs.setInt("cl", 3);
    EXPECT_EQ(prefs.getInt("cl", 7), 3);
    // A key holding the other kind reads as absent.
    EXPECT_EQ(prefs.getFloat("cl", 0.25f), 0.25f);
    prefs.deleteKey("cl");
    EXPECT_FALSE(prefs.hasKey("cl"));
    EXPECT_TRUE(prefs.save()); // memory only: nothing to write
}

TEST(PrefsStore, ValuesSurviveARestartBitForBit) {
    TempFolder dir;
    // Values that careless text conversion would spoil: 0.1 and 1/3 have no exact binary form,
    // -0.0 has only its sign to lose, and the smallest, the largest and the neighbour of 1 need
    // full precision. 16777217 is 2^24 + 1, which a float cannot hold, so the literal is already
    // rounded to 16777216 before it is stored.
    const float floats[] = {0.1f,
                            0.8f,
                            -0.0f,
                            1.0f / 3.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::nextafter(1.0f, 2.0f),
                            16777217.0f};
    const std::int32_t ints[] = {0, -1, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()};
    {
        // The inner scope matters: the destructor writes the file, and that must happen before the
        // second store reads it.
        PrefsStore prefs(dir / "prefs.txt");
        for (size_t i = 0; i < std::size(floats); ++i)
            prefs.setFloat("f" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < std::size(ints); ++i) prefs.setInt("i" + std::to_string(i), ints[i]);
        // The key contains the characters the file format itself uses, namely spaces, the equals
        // sign, the line end and the backslash, so it survives only if it is escaped on writing
        // and unescaped on reading.
        prefs.setInt("odd key = with\nnewline \\ and spaces", 42);
    } // saved at exit
    PrefsStore again(dir / "prefs.txt");
    for (size_t i = 0; i < std::size(floats); ++i) {
        // 99 is none of the stored values, so a lost key cannot pass as a correct read.
        float read = again.getFloat("f" + std::to_string(i), 99);
        // -0.0 compares equal to 0.0, so the equality check alone would miss a lost sign.
        EXPECT_EQ(std::signbit(read), std::signbit(floats[i]));
        EXPECT_EQ(read, floats[i]) << i;
    }
    for (size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(again.getInt("i" + std::to_string(i)), ints[i]);
    EXPECT_EQ(again.getInt("odd key = with\nnewline \\ and spaces"), 42);
}

TEST(PrefsStore, TheFileIsReadableText) {
    TempFolder dir;
    PrefsStore prefs(dir / "prefs.txt");
    prefs.setInt("cl", 3);
    // Nine significant digits are enough to bring any float back exactly. The float nearest 0.8 is
    // about 0.8000000119, which is why the file shows 0.800000012.
    prefs.setFloat("musicVolume", 0.8f);
    ASSERT_TRUE(prefs.save());
    // The values first; when each was changed follows as comments (for two games on one folder).
    EXPECT_TRUE(dir.read("prefs.txt")
                    .starts_with(
                        "pebblix-prefs 1\nint cl = 3\nfloat musicVolume = 0.800000012\n# changed "))
        << dir.read("prefs.txt");
}

TEST(PrefsStore, SavesAtExitOnlyWhenSomethingChanged) {
    TempFolder dir;
    { PrefsStore untouched(dir / "prefs.txt"); }
    // A store that was opened but never changed does not even create an empty file.
    EXPECT_TRUE(dir.names().empty());
    {
        PrefsStore prefs(dir / "prefs.txt");
        prefs.setInt("didSeeCredits", 1);
        ASSERT_TRUE(prefs.save());
        EXPECT_FALSE(prefs.isDirty());
        // The file is changed behind the store's back. If the destructor wrote again, the store's
        // 1 could replace this 5, so reading 5 afterwards shows that a clean store leaves the file
        // alone.
        dir.write("prefs.txt", "pebblix-prefs 1\nint didSeeCredits = 5\n");
    } // clean: must not write again
    EXPECT_EQ(PrefsStore(dir / "prefs.txt").getInt("didSeeCredits"), 5);
}

// Files that went through another system's editor: CRLF line ends, no final newline, or both.
struct Edited {
    // Becomes part of the test's name, so it may hold only letters and digits and must be unique
    // within the suite.
    const char* name;
    const char* text;
};

class PrefsStoreEdited : public testing::TestWithParam<Edited> {};

// One body checks each variant, so a new case must carry the same three values: cl 3, hideEnv 1
// and musicVolume 0.25.
TEST_P(PrefsStoreEdited, IsReadAsWrittenAndLeftInPlace) {
    TempFolder dir;
    dir.write("prefs.txt", GetParam().text);
    testing::internal::CaptureStderr();
    PrefsStore prefs(dir / "prefs.txt");
    // Foreign line ends are accepted silently; a warning here would mean the file was taken for
    // damaged.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(prefs.setAsideFile());
    EXPECT_EQ(prefs.getInt("cl"), 3);
    EXPECT_EQ(prefs.getInt("hideEnv"), 1);
    EXPECT_EQ(prefs.getFloat("musicVolume"), 0.25f);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"prefs.txt"});
}

// A carriage return is dropped at the end of a line, even on a last line without a newline:
// "0.25\r" in MixedLineEnds still reads as 0.25. Blank lines and a leading byte order mark are
// passed over too.
INSTANTIATE_TEST_SUITE_P(
    Files, PrefsStoreEdited,
    testing::Values(
        Edited{"Crlf", "pebblix-prefs 1\r\nint cl = 3\r\nint hideEnv = 1\r\n"
                       "float musicVolume = 0.25\r\n"},
        Edited{"NoFinalNewline",
               "pebblix-prefs 1\nint cl = 3\nint hideEnv = 1\nfloat musicVolume = 0.25"},
        Edited{"CrlfWithoutTheLastOne",
               "pebblix-prefs 1\r\nint cl = 3\r\n\r\nint hideEnv = 1\r\nfloat musicVolume = 0.25"},
        Edited{"MixedLineEnds", "pebblix-prefs 1\nint cl = 3\r\nint hideEnv = 1\n"
                                "float musicVolume = 0.25\r"},
        Edited{"ByteOrderMark", "\xEF\xBB\xBFpebblix-prefs 1\r\nint cl = 3\r\nint hideEnv = 1\r\n"
                                "float musicVolume = 0.25\r\n"}),
    [](const auto& param) { return std::string(param.param.name); });

struct Damage {
    const char* name;
    // The raw contents of the file. As a C string it ends at the first zero byte, so a case cannot
    // contain one.
    const char* text;
};

class PrefsStoreDamage : public testing::TestWithParam<Damage> {};

TEST_P(PrefsStoreDamage, IsSetAsideAndTheStoreStartsEmpty) {
    TempFolder dir;
    dir.write("prefs.txt", GetParam().text);
    testing::internal::CaptureStderr();
    // The constructor does the reading and setting aside, so stderr is captured around it. The
    // pointer lets the store be destroyed before the files are checked.
    auto prefs = std::make_unique<PrefsStore>(dir / "prefs.txt");
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("prefs.txt.bak"), std::string::npos) << said;
    // Loading is all or nothing. CutInsideAValue has a good "int cl = 3" before the broken line,
    // and even that value is not kept.
    EXPECT_FALSE(prefs->hasKey("cl"));
    EXPECT_EQ(prefs->setAsideFile(), dir / "prefs.txt.bak");
    prefs->setInt("cl", 2);
    ASSERT_TRUE(prefs->save());
    prefs.reset();
    // The copy must match the damaged file byte for byte, so that its owner can still repair it by
    // hand.
    EXPECT_EQ(dir.read("prefs.txt.bak"), GetParam().text);
    EXPECT_EQ(PrefsStore(dir / "prefs.txt").getInt("cl"), 2);
}

// An existing file of zero bytes lacks the header and so counts as damage. 2147483648 is one above
// the largest 32-bit integer and is refused rather than wrapped or clamped. A carriage return
// alone does not end a line, so LoneCarriageReturns is one long line with no valid header.
INSTANTIATE_TEST_SUITE_P(
    Files, PrefsStoreDamage,
    testing::Values(Damage{"Empty", ""}, Damage{"Garbage", "\x89PNG\r\n\x1a\n"},
                    Damage{"FutureVersion", "pebblix-prefs 2\nint cl = 3\n"},
                    Damage{"UnknownKind", "pebblix-prefs 1\nstring cl = 3\n"},
                    Damage{"BadInt", "pebblix-prefs 1\nint cl = 3.5\n"},
                    Damage{"IntTooLarge", "pebblix-prefs 1\nint cl = 2147483648\n"},
                    Damage{"BadFloat", "pebblix-prefs 1\nfloat sfxVolume = loud\n"},
                    Damage{"NoValue", "pebblix-prefs 1\nint cl\n"},
                    Damage{"CutInsideAValue", "pebblix-prefs 1\nint cl = 3\nint hideEnv = "},
                    Damage{"LoneCarriageReturns", "pebblix-prefs 1\rint cl = 3\r"},
                    Damage{"KeyTwice", "pebblix-prefs 1\nint cl = 3\nint cl = 4\n"},
                    Damage{"BadEscape", "pebblix-prefs 1\nint c\\l = 3\n"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PrefsStore, RepeatedDamageKeepsEveryCopy) {
    TempFolder dir;
    dir.write("prefs.txt", "first damage");
    testing::internal::CaptureStderr();
    {
        PrefsStore prefs(dir / "prefs.txt");
        // This change makes the store write a good file at exit, so the next damage strikes a
        // working file while the first copy still exists.
        prefs.setInt("cl", 1);
    }
    dir.write("prefs.txt", "second damage");
    {
        PrefsStore prefs(dir / "prefs.txt");
        prefs.setInt("cl", 1);
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(dir.read("prefs.txt.bak"), "first damage");
    EXPECT_EQ(dir.read("prefs.txt.bak.1"), "second damage");
    EXPECT_EQ(PrefsStore(dir / "prefs.txt").getInt("cl"), 1);
}

TEST(PrefsStore, AFailedSaveSaysSoAndKeepsTheValues) {
    TempFolder dir;
    // Saving does not create the parent folder, which makes this path a dependable way to fail.
    PrefsStore prefs(dir / "missing-folder" / "prefs.txt");
    prefs.setInt("cl", 4);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(prefs.save());
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("missing-folder"), std::string::npos) << said;
    // The store stays dirty after a failure, so the change still counts as unsaved and a later
    // save can try again.
    EXPECT_TRUE(prefs.isDirty());
    EXPECT_EQ(prefs.getInt("cl"), 4);
    prefs.deleteAll(); // nothing to save at exit
    std::filesystem::create_directory(dir / "missing-folder");
    EXPECT_TRUE(prefs.save());
}

// Two games open on one folder, each saving its own changes.
TEST(PrefsStore, TwoStoresOnOneFileKeepEachOthersChanges) {
    TempFolder dir;
    {
        PrefsStore first(dir / "prefs.txt");
        first.setInt("cl", 1);
        ASSERT_TRUE(first.save());
    }
    // Both stores load before either changes anything, so neither has seen the other's key. The
    // second save must merge with the file as it now stands; writing out only its own view would
    // drop musicVolume.
    PrefsStore first(dir / "prefs.txt"), second(dir / "prefs.txt");
    first.setFloat("musicVolume", 0.25f);
    second.setInt("colourblind", 1);
    ASSERT_TRUE(first.save());
    ASSERT_TRUE(second.save());
    PrefsStore after(dir / "prefs.txt");
    EXPECT_EQ(after.getFloat("musicVolume"), 0.25f) << "the first game's change survives";
    EXPECT_EQ(after.getInt("colourblind"), 1);
    EXPECT_EQ(after.getInt("cl"), 1);
    EXPECT_EQ(second.getFloat("musicVolume"), 0.25f) << "and the second game now holds it";

    // Both change one key: the later change stands, whichever game writes last.
    struct {
        const char* what;
        // The first flag sets the order of the changes, the second the order of the saves. Store a
        // always sets 0.5 and store b 0.75, so the expected value tells whose change won.
        bool firstChangesFirst, firstSavesFirst;
        float expected;
    } cases[] = {
        {"changed and saved in turn", true, true, 0.75f},
        {"the earlier change saved last", true, false, 0.75f},
        {"the later change saved first", false, false, 0.5f},
    };
    // In "the earlier change saved last", a sets 0.5, b sets 0.75, b saves and then a saves. The
    // file already holds the newer change, so a's save must leave 0.75 in place.
    for (auto& c : cases) {
        {
            // Saved when its scope ends, before a and b load, so each case starts from the same
            // value of 0.
            PrefsStore reset(dir / "prefs.txt");
            reset.setFloat("sfxVolume", 0);
        }
        PrefsStore a(dir / "prefs.txt"), b(dir / "prefs.txt");
        auto change = [](PrefsStore& store, float v) {
            store.setFloat("sfxVolume", v);
            // Without the gap both changes could carry the same time, and nothing would tell which
            // is later.
            std::this_thread::sleep_for(std::chrono::milliseconds(5)); // changes a moment apart
        };
        if (c.firstChangesFirst) {
            change(a, 0.5f);
            change(b, 0.75f);
        } else {
            change(b, 0.75f);
            change(a, 0.5f);
        }
        if (c.firstSavesFirst) {
            ASSERT_TRUE(a.save());
            ASSERT_TRUE(b.save());
        } else {
            ASSERT_TRUE(b.save());
            ASSERT_TRUE(a.save());
        }
        // A fresh store reads the file itself, so the check does not rest on what a or b hold in
        // memory.
        EXPECT_EQ(PrefsStore(dir / "prefs.txt").getFloat("sfxVolume"), c.expected) << c.what;
    }
}
