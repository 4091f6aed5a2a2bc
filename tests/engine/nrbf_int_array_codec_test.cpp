// The save-file stream: its exact bytes, round trips, and damaged or foreign streams refused.
#include "engine/content/NrbfIntArrayCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

using engine::NrbfIntArrayCodec;

namespace {

// Pins down the save stream from both sides: what the codec writes must equal a stream assembled
// by hand, and what it reads must survive a round trip. The hand-made stream takes its ids as
// parameters, so tests can renumber it consistently or break one link between records. Malformed
// input is made by patching bytes at fixed offsets, by cutting the stream short and by random
// changes. A strict read refuses a damaged ending, while a caller that passes a third argument can
// still get the values.
const NrbfIntArrayCodec codec("PlayerData", "score", "Lib");

// Bytes from hex, spaces ignored.
std::string hex(std::string_view text) {
    std::string bytes;
    std::string digits;
    for (char c : text) {
        if (c == ' ' || c == '\n') continue;
        digits.push_back(c);
        // Digits pair up across pieces of text and spaces, so a caller can splice ids between
        // literals as long as every piece holds whole bytes.
        if (digits.size() == 2) {
            bytes.push_back(static_cast<char>(std::stoi(digits, nullptr, 16)));
            digits.clear();
        }
    }
    return bytes;
}

// The stream of {0, 14, -1} for library "Lib", put together by hand from the record layout.
std::string handMade(std::string_view rootId = "01000000", std::string_view libId = "03000000",
                     std::string_view classId = "01000000", std::string_view refId = "02000000",
                     std::string_view arrayId = "02000000", std::string_view classLib = "") {
    // Left empty, classLib makes the class name the same library as the library record. Passing
    // another id breaks just that link.
    std::string classLibrary(classLib.empty() ? libId : classLib);
    // Integers are little-endian, so 0e000000 is 14. A string carries its length first: 03 4c6962
    // is the three bytes of "Lib".
    return hex(std::string("00") + std::string(rootId) + "ffffffff 01000000 00000000" // header
               + "0c" + std::string(libId) + "03 4c6962"                              // library
               + "05" + std::string(classId) + "0a 506c6179657244617461" // class "PlayerData"
               + "01000000 05 73636f7265 07 08" + classLibrary           // member "score"
               + "09" + std::string(refId)                               // member reference
               + "0f" + std::string(arrayId) + "03000000 08"             // Int32[3]
               + "00000000 0e000000 ffffffff"                            // 0, 14, -1
               + "0b");                                                  // message end
}

std::string readError(const std::string& bytes) {
    std::string error;
    auto values = codec.read(bytes, &error);
    // A text that matches none of the expected messages, so a stream that is wrongly accepted
    // fails the caller's search and shows up in its output.
    if (values) return "<accepted>";
    return error;
}

} // namespace

TEST(NrbfIntArrayCodec, WritesTheRecordsByteForByte) {
    std::vector<std::int32_t> values{0, 14, -1};
    // The writer must pick the default ids of handMade: 1 for the root and class, 2 for the array
    // and 3 for the library.
    EXPECT_EQ(codec.write(values), handMade());
}

TEST(NrbfIntArrayCodec, ReadsTheHandMadeStream) {
    auto values = codec.read(handMade());
    ASSERT_TRUE(values);
    EXPECT_EQ(*values, (std::vector<std::int32_t>{0, 14, -1}));
}

TEST(NrbfIntArrayCodec, RoundTripsTablesOfEverySize) {
    const NrbfIntArrayCodec game("PlayerData", "score",
                                 "Pebblix, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
    // The empty table must come back as a present but empty vector, which differs from a refused
    // read. The last table holds exactly MAX_VALUES entries, so the limit itself is still allowed.
    for (std::vector<std::int32_t> values : std::vector<std::vector<std::int32_t>>{
             {},
             {0},
             std::vector<std::int32_t>(132, -1),
             {INT32_MIN, INT32_MAX, 0x01020304, -2},
             std::vector<std::int32_t>(NrbfIntArrayCodec::MAX_VALUES, 7)}) {
        std::string error;
        auto back = game.read(game.write(values), &error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, values);
    }
}

TEST(NrbfIntArrayCodec, AcceptsAnyLibraryNameAndAnyDistinctPositiveIds) {
    // A library name of 200 bytes needs a two-byte length prefix.
    const NrbfIntArrayCodec other("PlayerData", "score", std::string(200, 'L'));
    std::vector<std::int32_t> values{5, 6};
    // This codec was built for "Lib" and still accepts the stream, so the library name is read
    // past and not compared.
    auto fromOther = codec.read(other.write(values));
    ASSERT_TRUE(fromOther);
    EXPECT_EQ(*fromOther, values);

    // The ids change together: root and class are both 7, reference and array both 9, and the
    // library takes 7fffffff, the largest positive 32-bit value.
    auto renumbered =
        codec.read(handMade("07000000", "ffffff7f", "07000000", "09000000", "09000000"));
    ASSERT_TRUE(renumbered);
    EXPECT_EQ(*renumbered, (std::vector<std::int32_t>{0, 14, -1}));
}

TEST(NrbfIntArrayCodec, RefusesEveryTruncation) {
    const std::string whole = handMade();
    // The loop covers each proper prefix, from no bytes at all up to the stream without its
    // message end.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        std::string error;
        EXPECT_FALSE(codec.read(whole.substr(0, size), &error)) << "size " << size;
        EXPECT_NE(error.find("ends inside"), std::string::npos) << "size " << size << ": " << error;
    }
}

TEST(NrbfIntArrayCodec, RefusesMalformedStreamsSayingWhy) {
    const std::string good = handMade();
    auto with = [&](std::size_t at, std::string_view bytesHex) {
        std::string bytes = good;
        std::string patch = hex(bytesHex);
        // The patch overwrites as many bytes as it holds and shifts nothing, so the offsets listed
        // below stay valid for the rest of the stream.
        bytes.replace(at, patch.size(), patch);
        return bytes;
    };
    // Offsets in the hand-made stream: header 0, library 17, class 26, reference 58,
    // array 63 (its length at 68), values 73, end 85.
    struct Case {
        const char* what;
        // Some cases fix the order of the checks. A length of 7fffffff must fail on the limit
        // before the missing bytes are noticed, while a length of 4 passes the limit and then
        // needs 16 bytes where 13 remain. The prefix 81 10 decodes to 1 + 16 * 128 = 2049, just as
        // a limit and not as a truncation. The zero id is given to root and class alike, so that
        // the mismatch between them is not what fails.
        std::string bytes;
        const char* message;
    } cases[] = {
        {"empty", "", "ends inside"},
        {"foreign text file", "pebblix-prefs 1\n", "serialization header"},
        {"header id not -1", with(5, "00000000"), "header id must be -1"},
        {"major version 2", with(9, "02000000"), "major version"},
        {"minor version 1", with(13, "01000000"), "minor version"},
        {"library record missing", with(17, "05"), "binary library record"},
        {"class record type 4", with(26, "04"), "class record"},
        {"another class", with(32, "51"), "class name \"PlayerData\""},
        {"two members", with(42, "02"), "member count"},
        {"member of another name", with(47, "53"), "member name \"score\""},
        {"member not a primitive array", with(52, "00"), "primitive array"},
        {"array of Int64", with(53, "09"), "Int32"},
        {"class in another library", with(54, "04000000"), "library id"},
        {"reference record type 10", with(58, "0a"), "member reference"},
        {"array record type 16", with(63, "10"), "primitive array record"},
        {"array elements of Int16", with(72, "07"), "Int32"},
        {"no message end", with(85, "0c"), "message end"},
        {"bytes after the end", good + std::string(1, '\0'), "follow the end"},
        {"negative length", with(68, "ffffffff"), "negative"},
        {"huge length", with(68, "ffffff7f"), "more than"},
        {"length past the bytes", with(68, "04000000"), "ends inside"},
        {"zero root id", handMade("00000000", "03000000", "00000000"), "positive"},
        {"negative library id", handMade("01000000", "feffffff"), "positive"},
        {"root is not the class", handMade("05000000"), "not the root id"},
        {"reference to another object", handMade("01000000", "03000000", "01000000", "04000000"),
         "refers to object 4"},
        {"array id of the class",
         handMade("01000000", "03000000", "01000000", "01000000", "01000000"), "already taken"},
        {"library id of the class", handMade("01000000", "01000000", "01000000"),
         "also the library id"},
        {"string length prefix past 31 bits", with(22, "ffffffffff"), "length of"},
        {"string length over the cap", with(22, "8110"), "more than"},
    };
    for (const Case& c : cases) {
        std::string error = readError(c.bytes);
        EXPECT_NE(error.find(c.message), std::string::npos)
            << c.what << ": expected \"" << c.message << "\" in \"" << error << "\"";
        // With a start position of 0, rfind can match only at the beginning, so the message has to
        // open with the byte position.
        EXPECT_NE(error.rfind("byte ", 0), std::string::npos) << c.what << ": " << error;
    }
}

TEST(NrbfIntArrayCodec, SurvivesRandomDamage) {
    const std::string good = codec.write(std::vector<std::int32_t>(40, 3));
    // The fixed seed gives the same sequence on every run, so a failing round can be reproduced.
    std::mt19937 random(20261223);
    for (int round = 0; round < 20000; ++round) {
        std::string bytes = good;
        int flips = 1 + static_cast<int>(random() % 4);
        // The mask runs from 1 to 255 and is never zero, so each change really alters its byte,
        // though two of them may hit the same byte and cancel out.
        for (int f = 0; f < flips; ++f)
            bytes[random() % bytes.size()] ^= static_cast<char>(1 + random() % 255);
        // About a third of the rounds also lose their tail, at times the whole stream.
        if (random() % 3 == 0) bytes.resize(random() % bytes.size());
        std::string error;
        auto values = codec.read(bytes, &error);
        // Damage inside the values is indistinguishable from other results; any other
        // damage must be refused with a message.
        if (values) {
            // A changed count alone cannot pass: 39 leaves a byte 03 where the message end 0b
            // belongs, and 41 needs 164 bytes where 161 remain.
            EXPECT_EQ(values->size(), 40u);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(NrbfIntArrayCodec, AWholeArrayWithADamagedEndIsReadOnlyWhenAskedFor) {
    const std::vector<std::int32_t> values{0, 14, -1};
    const std::string whole = codec.write(values);
    struct {
        const char* what;
        std::string bytes;
        // True only where all three values are still complete. Dropping one byte removes just the
        // closing record, dropping two cuts into the last value, and dropping five takes that
        // value away entirely.
        bool recovered;
    } cases[] = {
        {"closing record missing", whole.substr(0, whole.size() - 1), true},
        {"closing record wrong", whole.substr(0, whole.size() - 1) + '\x0a', true},
        {"bytes after the end", whole + '\0', true},
        {"last value cut short", whole.substr(0, whole.size() - 2), false},
        {"a value missing", whole.substr(0, whole.size() - 5), false},
    };
    for (auto& c : cases) {
        std::string strictError;
        EXPECT_FALSE(codec.read(c.bytes, &strictError)) << c.what << ": strict reads refuse it";
        EXPECT_FALSE(strictError.empty()) << c.what;

        std::string error, damagedEnd;
        // Passing the third argument is what permits a damaged ending. A non-empty text there
        // tells the caller that the values were recovered, whereas an incomplete array still gives
        // no result.
        auto read = codec.read(c.bytes, &error, &damagedEnd);
        EXPECT_EQ(read.has_value(), c.recovered) << c.what << ": " << error;
        if (c.recovered) {
            EXPECT_EQ(*read, values) << c.what;
            EXPECT_FALSE(damagedEnd.empty()) << c.what;
        }
    }
    // Starts non-empty to show that a successful read clears it, so a caller may reuse the string
    // between reads.
    std::string damagedEnd = "stale";
    EXPECT_TRUE(codec.read(whole, nullptr, &damagedEnd));
    EXPECT_EQ(damagedEnd, "") << "a whole stream has nothing damaged";
}
