// Json: a small strict JSON reader whose values remember where they were written.
//
// Content errors need "path:line:column: expected ...", which general JSON libraries cannot
// say for a value. Objects keep their key order; numbers are doubles; a key given twice,
// trailing commas, comments and nesting deeper than JSON_MAX_DEPTH are errors.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };

    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string string;
    std::vector<JsonValue> items;                           // Array
    std::vector<std::pair<std::string, JsonValue>> members; // Object, in file order
    int line = 1, column = 1;                               // where the value starts, from 1

    bool isNull() const { return kind == Kind::Null; }
    bool isBool() const { return kind == Kind::Bool; }
    bool isNumber() const { return kind == Kind::Number; }
    bool isString() const { return kind == Kind::String; }
    bool isArray() const { return kind == Kind::Array; }
    bool isObject() const { return kind == Kind::Object; }
    // The member with this key, or nullptr (also for non-objects).
    const JsonValue* member(std::string_view key) const;
    // "an object", "a number"... for messages such as "expected a string, found a number".
    std::string_view kindName() const;
};

struct JsonError {
    int line = 1, column = 1;
    std::string message; // "expected ':' after an object key"
};

inline constexpr int JSON_MAX_DEPTH = 128;

// The document in `text` (one value, surrounded only by whitespace), or nullopt and `error`.
std::optional<JsonValue> parseJson(std::string_view text, JsonError* error = nullptr);

} // namespace engine
