// ContentChecker: keeps the first fault of a content load with its place; shared checks.
#pragma once

#include "engine/content/ContentError.h"
#include "engine/content/Json.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ContentChecker {
public:
    explicit ContentChecker(std::string_view source) : source_(source) {}

    // Records a fault at `at` (only the first one counts); false, for `return fail(...)`.
    bool fail(const JsonValue& at, std::string message);
    bool fail(ContentError error);
    // True when a reader's result is empty (success), else fails with it at `at`.
    bool check(const JsonValue& at, const std::string& readerError);
    // `v` is an object whose keys are all among `allowed`; `what` names it ("a material").
    bool checkKeys(const JsonValue& v, std::initializer_list<std::string_view> allowed,
                   std::string_view what);

    const std::optional<ContentError>& error() const { return error_; }
    const std::string& source() const { return source_; }

private:
    std::string source_;
    std::optional<ContentError> error_;
};

} // namespace engine
