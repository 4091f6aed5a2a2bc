// ContentChecker: first-fault recording and the key check of content objects.
#include "engine/content/ContentChecker.h"

#include "engine/content/FieldValues.h"

#include <algorithm>

namespace engine {

// The error takes source_ as its path, and its line and column from `at`, so `at` should be a
// value the JSON parser has placed.
bool ContentChecker::fail(const JsonValue& at, std::string message) {
    return fail(ContentError{source_, at.line, at.column, std::move(message)});
}

bool ContentChecker::fail(ContentError error) {
    // Later faults are dropped but still return false, so a caller that carries on after a failure
    // cannot overwrite the first place.
    if (!error_) error_ = std::move(error);
    return false;
}

bool ContentChecker::check(const JsonValue& at, const std::string& readerError) {
    return readerError.empty() || fail(at, readerError);
}

bool ContentChecker::checkKeys(const JsonValue& v, std::initializer_list<std::string_view> allowed,
                               std::string_view what) {
    if (!v.isObject())
        return fail(v, "expected " + std::string(what) + " as an object, " + describeFound(v));
    // Members are tested in file order, so the first unknown key is the one named. The place is
    // its value's, because JsonValue keeps no position for keys.
    for (auto& [key, value] : v.members) {
        if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
        return fail(value, "expected a key of " + std::string(what) + " (" +
                               joinNames({allowed.begin(), allowed.end()}) + "), found \"" + key +
                               "\"");
    }
    return true;
}

} // namespace engine
