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
    // Which lines are echoed to stderr as they are written: errors (the default, so that no
    // program hides one), every line (the game when asked to be verbose), or none.
    enum class Echo { None, Errors, All };
    void setEcho(Echo echo) { echo_ = echo; }

private:
    static constexpr size_t MAX_LINES = 10000; // oldest half dropped beyond this
    void write(bool isError, std::string text);
    std::vector<Line> lines_;
    Echo echo_ = Echo::Errors;
};

} // namespace engine
