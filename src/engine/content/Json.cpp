// Json: a recursive-descent reader that tracks line and column.
#include "engine/content/Json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <unordered_set>

namespace engine {
namespace {

using Members = std::vector<std::pair<std::string, JsonValue>>;

// Keys of an object by their index in its members, so a repeated key is found without
// comparing it with every earlier one, even after the members have moved.
struct KeyHash {
    // Points at the vector, not its elements: the vector stays in its JsonValue while parseObject
    // runs, though its elements move as it grows.
    const Members* members;
    size_t operator()(size_t i) const { return std::hash<std::string>{}((*members)[i].first); }
};
// Must agree with KeyHash: two different indices count as equal when their key strings match,
// which is how a repeat shows up.
struct KeyEqual {
    const Members* members;
    bool operator()(size_t a, size_t b) const { return (*members)[a].first == (*members)[b].first; }
};
using KeyIndex = std::unordered_set<size_t, KeyHash, KeyEqual>;

// Reads one document in a single pass over text_, which must outlive the reader. Each parse method
// starts at the current position, consumes what it accepts and returns false on a fault; callers
// then return at once, so the failure unwinds to document(). A reader is good for one document,
// since position and failure state are not reset.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    std::optional<JsonValue> document(JsonError* error) {
        std::optional<JsonValue> root;
        skipSpace();
        JsonValue value;
        if (parseValue(value, 0)) {
            skipSpace();
            // Anything but whitespace after the root value is a fault, so "1 2" gives no document.
            if (pos_ == text_.size())
                root = std::move(value);
            else
                fail("expected the end of the document");
        }
        if (!root && error) *error = error_;
        return root;
    }

private:
    bool atEnd() const { return pos_ >= text_.size(); }
    // The '\0' at the end matches no JSON character, so most callers can compare without testing
    // atEnd() first. Where the end needs its own message, they test it explicitly.
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }
    // Counts bytes from the line's start, so a tab is one column and a character of several UTF-8
    // bytes takes several.
    int column() const { return static_cast<int>(pos_ - lineStart_) + 1; }

    // Must not be called at the end of the text, as it reads text_[pos_] unchecked. Moving past a
    // newline here keeps line_ and lineStart_ right; code that changes pos_ directly may do so
    // only within a line.
    void advance() {
        if (text_[pos_] == '\n') {
            ++line_;
            lineStart_ = pos_ + 1;
        }
        ++pos_;
    }

    // The fault is placed at the current position. A parser that wants an earlier place must move
    // pos_ back first, as parseNumber does, or fill error_ itself, as parseObject does for a
    // repeated key.
    bool fail(std::string message) {
        if (!failed_) {
            failed_ = true;
            error_ = {line_, column(), std::move(message)};
        }
        return false;
    }

    void skipSpace() {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
            advance();
    }

    bool literal(std::string_view word) {
        // substr shortens at the end of the text, so a cut-off "tru" simply does not match. What
        // follows the word is left to the caller: "truex" fails at the x, where a comma, bracket
        // or the end is due.
        if (text_.substr(pos_, word.size()) != word)
            return fail("expected a value (an object, array, string, number, true, false or null)");
        for (size_t i = 0; i < word.size(); ++i) advance();
        return true;
    }

    bool parseValue(JsonValue& out, int depth) {
        // Taken before anything is consumed, so an object or array is placed at its opening
        // bracket.
        out.line = line_;
        out.column = column();
        if (atEnd()) return fail("expected a value, found the end of the file");
        switch (peek()) {
        case '{':
            // Only containers add to the depth: 128 nested arrays pass and the 129th is refused at
            // its bracket. This limit also bounds the recursion, and with it the stack.
            return parseObject(out, depth + 1);
        case '[':
            return parseArray(out, depth + 1);
        case '"':
            out.kind = JsonValue::Kind::String;
            return parseString(out.string);
        case 't':
            out.kind = JsonValue::Kind::Bool;
            out.boolean = true;
            return literal("true");
        case 'f':
            out.kind = JsonValue::Kind::Bool;
            out.boolean = false;
            return literal("false");
        case 'n':
            out.kind = JsonValue::Kind::Null;
            return literal("null");
        default:
            if (peek() == '-' || (peek() >= '0' && peek() <= '9')) return parseNumber(out);
            return fail("expected a value (an object, array, string, number, true, false or null)");
        }
    }

    bool parseObject(JsonValue& out, int depth) {
        if (depth > JSON_MAX_DEPTH) return fail("expected nesting at most 128 deep");
        out.kind = JsonValue::Kind::Object;
        advance(); // {
        skipSpace();
        if (peek() == '}') {
            advance();
            return true;
        }
        // Stays empty for small objects; isRepeatedKey fills it once the object outgrows the
        // direct search.
        KeyIndex keys{0, KeyHash{&out.members}, KeyEqual{&out.members}};
        for (;;) {
            skipSpace();
            if (peek() != '"') return fail("expected a string key in double quotes");
            int keyLine = line_, keyColumn = column();
            // These references hold because nothing is added to out.members until the next pass.
            // Nested values grow the vectors inside `value` instead.
            auto& [key, value] = out.members.emplace_back();
            if (!parseString(key)) return false;
            // Checked before the value is parsed, so a repeated key is reported ahead of any fault
            // in its value.
            if (isRepeatedKey(out.members, keys)) {
                // Set directly because fail() would point past the key. In {"a":1,"a":2} the fault
                // is at column 8, the second key's opening quote.
                failed_ = true;
                error_ = {keyLine, keyColumn,
                          "expected each key once, \"" + key + "\" is repeated"};
                return false;
            }
            skipSpace();
            if (peek() != ':') return fail("expected ':' after an object key");
            advance();
            skipSpace();
            if (!parseValue(value, depth)) return false;
            skipSpace();
            // After a comma the loop insists on another key, which is what refuses a trailing
            // comma as in {"a":1,}.
            if (peek() == ',') {
                advance();
                continue;
            }
            if (peek() == '}') {
                advance();
                return true;
            }
            return fail("expected ',' or '}' in an object");
        }
    }

    // Whether the last member's key was already given. Small objects are searched directly;
    // large ones (hundreds of named entries) through an index built once they grow.
    static bool isRepeatedKey(const Members& members, KeyIndex& keys) {
        constexpr size_t directSearchLimit = 16;
        size_t last = members.size() - 1;
        // `last` is the new member, which must already hold its key. Up to 16 members this takes
        // at most 15 comparisons.
        if (members.size() <= directSearchLimit) {
            for (size_t i = 0; i < last; ++i)
                if (members[i].first == members[last].first) return true;
            return false;
        }
        // Reached first with the 17th member: indices 0 to 15 go in together, then the new one
        // below. Later calls find the index filled and add only their own member.
        if (keys.empty())
            for (size_t i = 0; i < last; ++i) keys.insert(i);
        // The insertion is refused when an equal key is already present, so one lookup both tests
        // the key and records it.
        return !keys.insert(last).second;
    }

    bool parseArray(JsonValue& out, int depth) {
        if (depth > JSON_MAX_DEPTH) return fail("expected nesting at most 128 deep");
        out.kind = JsonValue::Kind::Array;
        advance(); // [
        skipSpace();
        if (peek() == ']') {
            advance();
            return true;
        }
        for (;;) {
            skipSpace();
            // A comma leads back here, so [1,] fails with "expected a value" at the closing
            // bracket.
            if (!parseValue(out.items.emplace_back(), depth)) return false;
            skipSpace();
            if (peek() == ',') {
                advance();
                continue;
            }
            if (peek() == ']') {
                advance();
                return true;
            }
            return fail("expected ',' or ']' in an array");
        }
    }

    // Reads exactly four digits of either case, most significant first: "0041" becomes 4 * 16 + 1
    // = 65. On a bad digit the position stays on it, so the fault points there.
    bool hex4(std::uint32_t& code) {
        code = 0;
        for (int i = 0; i < 4; ++i) {
            char c = peek();
            int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
            if (atEnd() || digit < 0) return fail("expected four hex digits after \\u");
            code = code * 16 + static_cast<std::uint32_t>(digit);
            advance();
        }
        return true;
    }

    // The first byte's high bits give the length, and each further byte carries six bits after the
    // mark 0x80. 0xE9 becomes 0xC3 0xA9. parseEscape has already ruled out lone surrogates and its
    // pairs end at 0x10FFFF, so four bytes suffice.
    static void appendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool parseEscape(std::string& out) {
        advance(); // backslash
        if (atEnd()) return fail("expected an escape after '\\', found the end of the file");
        char c = peek();
        // Stays null only for 'u', whose digits are read after the switch.
        const char* simple = nullptr;
        switch (c) {
        case '"':
            simple = "\"";
            break;
        case '\\':
            simple = "\\";
            break;
        case '/':
            simple = "/";
            break;
        case 'b':
            simple = "\b";
            break;
        case 'f':
            simple = "\f";
            break;
        case 'n':
            simple = "\n";
            break;
        case 'r':
            simple = "\r";
            break;
        case 't':
            simple = "\t";
            break;
        case 'u':
            break;
        default:
            return fail("expected one of the escapes \\\" \\\\ \\/ \\b \\f \\n \\r \\t \\u");
        }
        advance();
        if (simple) {
            out += simple;
            return true;
        }
        std::uint32_t code;
        if (!hex4(code)) return false;
        // A low surrogate is valid only as the second half of a pair, which the branch below
        // consumes, so one met here stands alone.
        if (code >= 0xDC00 && code <= 0xDFFF)
            return fail("expected a high surrogate before a low one");
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (text_.substr(pos_, 2) != "\\u")
                return fail("expected a low surrogate \\uDC00..\\uDFFF");
            advance();
            advance();
            std::uint32_t low;
            if (!hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF)
                return fail("expected a low surrogate \\uDC00..\\uDFFF");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, code);
        return true;
    }

    static bool isPlainStringChar(char c) {
        // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 text, would be
        // negative and be taken for control characters. They are copied as they are.
        return c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20;
    }

    // Expects the position on the opening quote and appends to `out`, so callers pass an empty
    // string.
    bool parseString(std::string& out) {
        advance(); // opening quote
        for (;;) {
            if (atEnd())
                return fail("expected '\"' to close the string, found the end of the file");
            char c = peek();
            if (c == '"') {
                advance();
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20)
                return fail("expected no control characters in a string (write \\n, \\t...)");
            if (c == '\\') {
                if (!parseEscape(out)) return false;
                continue;
            }
            // A plain run holds no newline (control characters are refused), so the line
            // stays and the position moves at once.
            size_t runEnd = pos_ + 1;
            while (runEnd < text_.size() && isPlainStringChar(text_[runEnd])) ++runEnd;
            // The character at pos_ has passed the tests above, so a run is never empty and the
            // loop always moves on.
            out.append(text_.data() + pos_, runEnd - pos_);
            pos_ = runEnd;
        }
    }

    bool parseNumber(JsonValue& out) {
        size_t start = pos_;
        // Returns how many digits it passed, so that callers can demand at least one.
        auto digits = [&] {
            size_t from = pos_;
            while (!atEnd() && peek() >= '0' && peek() <= '9') ++pos_; // digits hold no newline
            return pos_ - from;
        };
        if (peek() == '-') advance();
        // A leading zero must stand alone before any point or exponent: 0, -0 and 0.5 pass, 01 is
        // refused.
        if (peek() == '0') {
            advance();
            if (peek() >= '0' && peek() <= '9')
                return fail("expected no leading zeros in a number");
        } else if (digits() == 0) {
            return fail("expected a digit");
        }
        if (peek() == '.') {
            advance();
            if (digits() == 0) return fail("expected a digit after the decimal point");
        }
        if (peek() == 'e' || peek() == 'E') {
            advance();
            if (peek() == '+' || peek() == '-') advance();
            if (digits() == 0) return fail("expected a digit in the exponent");
        }
        double value = 0;
        // The span has already been checked against JSON's grammar, so this only converts it,
        // independent of the locale. A value too large, such as 1e400, comes back as an error.
        auto [end, ec] = std::from_chars(text_.data() + start, text_.data() + pos_, value);
        if (ec != std::errc{} || !std::isfinite(value) || end != text_.data() + pos_) {
            // Moving back is sound because a number holds no newline, so line_ and lineStart_
            // still fit.
            pos_ = start; // report at the number's start
            return fail("expected a number within the range of a double");
        }
        out.kind = JsonValue::Kind::Number;
        out.number = value;
        return true;
    }

    std::string_view text_;
    size_t pos_ = 0;
    // Offset of the current line's first byte; column() measures from it, so it must change
    // together with line_.
    size_t lineStart_ = 0;
    int line_ = 1;
    bool failed_ = false;
    JsonError error_;
};

} // namespace

// A linear search in file order. The pointer refers into this value's members, so it is good only
// while they are neither changed nor destroyed.
const JsonValue* JsonValue::member(std::string_view key) const {
    for (auto& [k, v] : members)
        if (k == key) return &v;
    return nullptr;
}

std::string_view JsonValue::kindName() const {
    switch (kind) {
    case Kind::Null:
        return "null";
    case Kind::Bool:
        return "a bool";
    case Kind::Number:
        return "a number";
    case Kind::String:
        return "a string";
    case Kind::Array:
        return "an array";
    case Kind::Object:
        return "an object";
    }
    return "a value";
}

std::optional<JsonValue> parseJson(std::string_view text, JsonError* error) {
    // Each call uses a fresh reader. The result owns its strings, so `text` may go away
    // afterwards.
    return Reader(text).document(error);
}

} // namespace engine
