// Debug log lines, kept in a bounded buffer; errors (or every line) echoed to stderr.
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

void Log::info(std::string text) { write(false, std::move(text)); }
void Log::error(std::string text) { write(true, std::move(text)); }

void Log::write(bool isError, std::string text) {
    if (echo_ == Echo::All || (isError && echo_ == Echo::Errors))
        std::fprintf(stderr, "%s%s\n", isError ? "pebblix: " : "", text.c_str());
    if (lines_.size() >= MAX_LINES) lines_.erase(lines_.begin(), lines_.begin() + MAX_LINES / 2);
    lines_.push_back({isError, std::move(text)});
}

bool Log::contains(const std::string& text) const {
    for (auto& line : lines_)
        if (line.text == text) return true;
    return false;
}

} // namespace engine
