// Log: the debug log of normal and error lines; kept in memory so tests can read it.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Log {
public:
    struct Line {
        bool isError;
        std::string text;
    };

    void info(std::string text);
    void error(std::string text);

    const std::vector<Line>& lines() const { return lines_; }
    bool contains(const std::string& text) const;
    void clear() { lines_.clear(); }
    // Echo lines to stderr as they are written (the game does; tests usually don't).
    void setEcho(bool echo) { echo_ = echo; }

private:
    static constexpr size_t MAX_LINES = 10000; // oldest half dropped beyond this
    void write(bool isError, std::string text);
    std::vector<Line> lines_;
    bool echo_ = false;
};

} // namespace engine
