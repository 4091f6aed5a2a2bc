// The JSON reader: values with their places, strictness, and no crash on any input.
#include "engine/content/Json.h"

#include <gtest/gtest.h>

#include <random>

using engine::JsonError;
using engine::JsonValue;
using engine::parseJson;

// Feeds text to the parser and checks either the resulting tree of values or the line, column and
// message of the error. Places count from 1, and objects keep their members in file order while
// still being searchable by key. The later tests push on limits: many keys, deep nesting, text cut
// short and random damage, where the main demand is that the parser returns with an orderly
// answer.
TEST(Json, ValuesRememberWhereTheyStartAndObjectsKeepTheirOrder) {
    auto doc =
        parseJson("{\n  \"b\": [1, -2.5e1, true],\n\t\"a\": {\"x\": null, \"s\": \"hi\"}\n}");
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->members.size(), 2u);
    EXPECT_EQ(doc->members[0].first, "b");
    EXPECT_EQ(doc->members[1].first, "a");
    const JsonValue& list = *doc->member("b");
    EXPECT_EQ(list.line, 2);
    // Two spaces, three characters of key, a colon and a space put the bracket at column 8; the
    // second item then starts at column 12.
    EXPECT_EQ(list.column, 8);
    EXPECT_EQ(list.items[1].number, -25.0);
    EXPECT_EQ(list.items[1].column, 12);
    EXPECT_TRUE(list.items[2].boolean);
    const JsonValue& s = *doc->member("a")->member("s");
    EXPECT_EQ(s.string, "hi");
    EXPECT_EQ(s.line, 3);
    // The tab at the start of this line counts as one column, not as a jump to a tab stop.
    EXPECT_EQ(s.column, 24);
    EXPECT_TRUE(doc->member("a")->member("x")->isNull());
    EXPECT_EQ(doc->member("missing"), nullptr);
}

TEST(Json, DecodesEscapesToUtf8) {
    // The last string is a surrogate pair, which must join into one character: d83c and dfb2 give
    // U+1F3B2, four bytes in UTF-8. The two before it take two and three bytes.
    auto doc = parseJson(R"(["\"\\\/\b\f\n\r\t", "\u00e9\u20ac", "\ud83c\udfb2"])");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->items[0].string, "\"\\/\b\f\n\r\t");
    EXPECT_EQ(doc->items[1].string, "\xc3\xa9\xe2\x82\xac");
    EXPECT_EQ(doc->items[2].string, "\xf0\x9f\x8e\xb2"); // the game die
}

struct Malformed {
    const char* text;
    int line, column;
    const char* says;
};

class JsonMalformed : public testing::TestWithParam<Malformed> {};

// The place is usually the first character that cannot fit, or one past the end when the text runs
// out. A number out of range is reported at its start, since no single digit is at fault, and a
// repeated key at its second appearance.
TEST_P(JsonMalformed, IsRejectedAtItsPlace) {
    JsonError error;
    EXPECT_FALSE(parseJson(GetParam().text, &error));
    EXPECT_EQ(error.line, GetParam().line) << error.message;
    EXPECT_EQ(error.column, GetParam().column) << error.message;
    EXPECT_NE(error.message.find(GetParam().says), std::string::npos) << error.message;
    EXPECT_EQ(error.message.rfind("expected", 0), 0u) << error.message;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, JsonMalformed,
    testing::Values(
        Malformed{"", 1, 1, "end of the file"}, Malformed{"{\"a\": 1,}", 1, 9, "string key"},
        Malformed{"[1, 2,]", 1, 7, "a value"}, Malformed{"[1 2]", 1, 4, "',' or ']'"},
        Malformed{"{\"a\" 1}", 1, 6, "':'"}, Malformed{"{\"a\": 1, \"a\": 2}", 1, 10, "once"},
        Malformed{"[01]", 1, 3, "leading zeros"}, Malformed{"[1.]", 1, 4, "decimal point"},
        Malformed{"[1e]", 1, 4, "exponent"}, Malformed{"[-]", 1, 3, "digit"},
        Malformed{"[1e999]", 1, 2, "range"}, Malformed{"\"tab\there\"", 1, 5, "control"},
        Malformed{"\"\\x\"", 1, 3, "escapes"}, Malformed{"\"\\u12g4\"", 1, 6, "hex digits"},
        Malformed{"\"\\udc00\"", 1, 8, "high surrogate"},
        Malformed{"\"\\ud83c x\"", 1, 8, "low surrogate"},
        Malformed{"\"open", 1, 6, "close the string"}, Malformed{"tru", 1, 1, "a value"},
        Malformed{"{} {}", 1, 4, "end of the document"},
        Malformed{"// comment\n{}", 1, 1, "a value"}, Malformed{"{\n\n  ]", 3, 3, "string key"},
        Malformed{"[NaN]", 1, 2, "a value"}));

TEST(Json, LargeObjectsKeepTheirOrderAndRefuseARepeatedKey) {
    std::string text = "{";
    // The text ends with a comma and a space, ready for withLast to add a final key and close the
    // object.
    for (int i = 0; i < 40; ++i)
        text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    auto withLast = [&](const std::string& key) { return text + "\"" + key + "\": 0}"; };

    auto object = parseJson(withLast("last"));
    ASSERT_TRUE(object);
    ASSERT_EQ(object->members.size(), 41u);
    EXPECT_EQ(object->members[39].first, "k39");
    EXPECT_EQ(object->member("k17")->number, 17);

    // Keys indexed when the object grew large and keys added later are both found.
    for (const char* repeated : {"k3", "k39"}) {
        JsonError error;
        EXPECT_FALSE(parseJson(withLast(repeated), &error)) << repeated;
        // All the text is on one line, so the last key's opening quote stands one column after the
        // shared part.
        EXPECT_EQ(error.column, static_cast<int>(text.size()) + 1) << repeated;
        EXPECT_EQ(error.message,
                  std::string("expected each key once, \"") + repeated + "\" is repeated");
    }
}

TEST(Json, NestingIsLimited) {
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // The limit itself is still allowed; one level more is refused.
    EXPECT_TRUE(parseJson(nested(engine::JSON_MAX_DEPTH)));
    JsonError error;
    EXPECT_FALSE(parseJson(nested(engine::JSON_MAX_DEPTH + 1), &error));
    EXPECT_NE(error.message.find("nesting"), std::string::npos);
    EXPECT_FALSE(parseJson(std::string(1'000'000, '['))); // must not exhaust the stack
    EXPECT_FALSE(parseJson(std::string(100'000, '{')));
}

TEST(Json, SurvivesTruncationAndRandomDamage) {
    const std::string valid = R"({"objects": [{"name": "Die\u00e9", "position": [1, -2.5e-3, 0],
        "components": [{"type": "RollCube", "Speed": 2, "on": true, "off": false, "n": null}],
        "children": [{"name": "a/b", "tag": "x\ty"}]}]})";
    ASSERT_TRUE(parseJson(valid));
    // The final character closes the outermost object, so no shorter piece can be a whole
    // document.
    for (size_t n = 0; n < valid.size(); ++n) EXPECT_FALSE(parseJson(valid.substr(0, n))) << n;

    // A fixed seed gives the same damage on every run, so a failure can be repeated.
    std::mt19937 random(1234);
    // Mixes JSON's own punctuation and digits, which give near misses, with a control character
    // and a byte that is never valid UTF-8.
    const std::string alphabet = "{}[]\",:\\u0123456789eE+-.truefalsn \n\t\x01\xff";
    int accepted = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string damaged = valid;
        int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            // At most four characters are ever removed, so the text cannot become empty and the
            // division here is never by zero.
            size_t at = random() % damaged.size();
            char c = alphabet[random() % alphabet.size()];
            switch (random() % 3) {
            case 0:
                damaged[at] = c;
                break;
            case 1:
                damaged.insert(damaged.begin() + static_cast<long>(at), c);
                break;
            default:
                damaged.erase(at, 1);
                break;
            }
        }
        JsonError error;
        auto doc = parseJson(damaged, &error);
        // Both outcomes are allowed, since some edits leave valid JSON, such as one digit replaced
        // by another. A refusal must still carry a usable place and message.
        if (doc) {
            ++accepted;
        } else {
            EXPECT_GE(error.line, 1);
            EXPECT_GE(error.column, 1);
            EXPECT_FALSE(error.message.empty());
        }
    }
    EXPECT_LT(accepted, 20000); // damage is noticed, mostly; anything accepted parsed cleanly
}
