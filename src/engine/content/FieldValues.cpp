// FieldValues: plain content values from JSON, with "expected ..." messages.
#include "engine/content/FieldValues.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace engine {

std::string describeFound(const JsonValue& v) {
    switch (v.kind) {
    case JsonValue::Kind::String:
        return "found the string \"" + v.string + "\"";
    case JsonValue::Kind::Number: {
        char text[32];
        // Seventeen significant digits tell any two doubles apart, so 2.5 prints as "2.5" but 0.1
        // as "0.10000000000000001". The longest result has 24 characters, which fits the buffer.
        std::snprintf(text, sizeof text, "%.17g", v.number);
        return std::string("found the number ") + text;
    }
    case JsonValue::Kind::Bool:
        return v.boolean ? "found true" : "found false";
    default:
        return "found " + std::string(v.kindName());
    }
}

std::string joinNames(const std::vector<std::string_view>& names) {
    std::string list;
    for (size_t i = 0; i < names.size(); ++i) list += (i ? ", " : "") + std::string(names[i]);
    return list;
}

std::string readBool(const JsonValue& v, bool& out) {
    if (!v.isBool()) return "expected true or false, " + describeFound(v);
    out = v.boolean;
    return {};
}

std::string readInt(const JsonValue& v, std::int32_t& out,
                    const std::vector<std::string_view>& enumNames) {
    // A lambda, so that the names are joined only when a message needs them and a successful read
    // does not pay for it.
    auto names = [&] { return joinNames(enumNames); };
    if (!enumNames.empty() && v.isString()) {
        for (size_t i = 0; i < enumNames.size(); ++i)
            if (enumNames[i] == v.string) {
                // The position in the list is the stored value, so enumNames must be in the order
                // of the enum's values, counted from 0 without gaps.
                out = static_cast<std::int32_t>(i);
                return {};
            }
        return "expected one of " + names() + ", " + describeFound(v);
    }
    // The range must be tested before the cast below, since converting a double that does not fit
    // an int32 is undefined. 2.0 passes as 2, while 2.5 and 2147483648 are refused.
    if (!v.isNumber() || v.number != std::floor(v.number) ||
        v.number < std::numeric_limits<std::int32_t>::min() ||
        v.number > std::numeric_limits<std::int32_t>::max()) {
        if (!enumNames.empty())
            return "expected one of " + names() + " or its number, " + describeFound(v);
        return "expected a 32-bit integer, " + describeFound(v);
    }
    // Numbers must name an entry too: with three names 0 to 2 pass, and -1 or 3 is refused.
    if (!enumNames.empty() && (v.number < 0 || v.number >= static_cast<double>(enumNames.size())))
        return "expected one of " + names() + " or a number from 0 to " +
               std::to_string(enumNames.size() - 1) + ", " + describeFound(v);
    out = static_cast<std::int32_t>(v.number);
    return {};
}

std::string readFloat(const JsonValue& v, float& out) {
    if (!v.isNumber()) return "expected a number, " + describeFound(v);
    // Tested before the narrowing cast: 1e39 is a valid double but lies beyond the largest float.
    if (std::fabs(v.number) > std::numeric_limits<float>::max())
        return "expected a number within the range of a float, " + describeFound(v);
    out = static_cast<float>(v.number);
    return {};
}

std::string readString(const JsonValue& v, std::string& out) {
    if (!v.isString()) return "expected a string, " + describeFound(v);
    out = v.string;
    return {};
}

// `out` must have room for `count` floats. Items before a failing one have already been written,
// so the callers here read into a local array and copy it out only on success.
std::string readFloats(const JsonValue& v, float* out, size_t count) {
    std::string expected = "expected an array of " + std::to_string(count) + " numbers, ";
    if (!v.isArray() || v.items.size() != count) {
        if (v.isArray()) return expected + "found " + std::to_string(v.items.size()) + " items";
        return expected + describeFound(v);
    }
    for (size_t i = 0; i < count; ++i) {
        // The item's own message is replaced by the one for the whole array, with an index from 0:
        // "expected an array of 3 numbers, found true as item 1".
        if (!readFloat(v.items[i], out[i]).empty())
            return expected + describeFound(v.items[i]) + " as item " + std::to_string(i);
    }
    return {};
}

std::string readVec2(const JsonValue& v, Vec2& out) {
    float xy[2];
    std::string error = readFloats(v, xy, 2);
    // Assigned only on success, so a failed read leaves the caller's value as it was.
    if (error.empty()) out = {xy[0], xy[1]};
    return error;
}

std::string readVec3(const JsonValue& v, Vec3& out) {
    float xyz[3];
    std::string error = readFloats(v, xyz, 3);
    if (error.empty()) out = {xyz[0], xyz[1], xyz[2]};
    return error;
}

std::string readRotation(const JsonValue& v, Quat& out) {
    Vec3 degrees;
    std::string error = readVec3(v, degrees);
    // The message describes the whole value, so [0, true, 0] is reported as "found an array" and
    // not by its bad item.
    if (!error.empty()) return "expected Euler angles in degrees [x, y, z], " + describeFound(v);
    out = Quat::euler(degrees);
    return {};
}

std::string readColour(const JsonValue& v, Rgba& out) {
    const std::string expected = "expected a colour [r, g, b], [r, g, b, a] or \"#rrggbb(aa)\", ";
    if (v.isString()) {
        const std::string& s = v.string;
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return expected + describeFound(v);
        float parts[4] = {0, 0, 0, 1};
        // `i` is the offset of a digit pair after the '#', and i / 2 its component. "#ff8000"
        // gives 255/255 = 1, 128/255 = about 0.502 and 0; its loop ends before parts[3], so alpha
        // stays 1.
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            unsigned value = 0;
            auto [end, ec] = std::from_chars(s.data() + 1 + i, s.data() + 3 + i, value, 16);
            // from_chars stops without an error at the first character that is not a hex digit, so
            // "1g" would read as 1. Comparing `end` makes both characters count.
            if (ec != std::errc{} || end != s.data() + 3 + i) return expected + describeFound(v);
            parts[i / 2] = static_cast<float>(value) / 255.0f;
        }
        out = {parts[0], parts[1], parts[2], parts[3]};
        return {};
    }
    if (!v.isArray() || (v.items.size() != 3 && v.items.size() != 4))
        return expected + describeFound(v);
    // Three items leave the preset alpha of 1 in place, because readFloats writes only as many
    // parts as the array has items.
    float parts[4] = {0, 0, 0, 1};
    if (!readFloats(v, parts, v.items.size()).empty()) return expected + describeFound(v);
    out = {parts[0], parts[1], parts[2], parts[3]};
    return {};
}

} // namespace engine
