// FieldValues: reading plain content values (numbers, vectors, colours, lists) from JSON.
//
// Each reader returns "" on success, or the message for the value's place: "expected ...".
#pragma once

#include "engine/content/Json.h"
#include "engine/math/Quat.h"
#include "engine/math/Rgba.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// "found a string \"abc\"", "found the number 2.5", "found an array"...
std::string describeFound(const JsonValue& value);
// "a, b, c"
std::string joinNames(const std::vector<std::string_view>& names);

std::string readBool(const JsonValue& v, bool& out);
// With `enumNames`, a value name or a number naming one of them.
std::string readInt(const JsonValue& v, std::int32_t& out,
                    const std::vector<std::string_view>& enumNames = {});
std::string readFloat(const JsonValue& v, float& out);
std::string readString(const JsonValue& v, std::string& out);
std::string readVec2(const JsonValue& v, Vec2& out);
std::string readVec3(const JsonValue& v, Vec3& out);
// [x, y, z] Euler angles in degrees.
std::string readRotation(const JsonValue& v, Quat& out);
// [r, g, b], [r, g, b, a] from 0 to 1, or "#rrggbb" / "#rrggbbaa".
std::string readColour(const JsonValue& v, Rgba& out);
// [a, b, c, d]
std::string readFloats(const JsonValue& v, float* out, size_t count);

// A JSON array, each item read by `readItem`; a failing item says its index.
template <class T, class ReadItem>
std::string readList(const JsonValue& v, std::vector<T>& out, ReadItem readItem,
                     const JsonValue** failedAt) {
    if (!v.isArray()) return "expected an array, " + describeFound(v);
    std::vector<T> items(v.items.size());
    for (size_t i = 0; i < v.items.size(); ++i) {
        std::string error = readItem(v.items[i], items[i]);
        if (!error.empty()) {
            *failedAt = &v.items[i];
            return error;
        }
    }
    out = std::move(items);
    return {};
}

} // namespace engine
