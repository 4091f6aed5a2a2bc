// ContentError: a fault in a content file, with the place it was found.
#pragma once

#include <string>

namespace engine {

struct ContentError {
    std::string path; // the file, as given to the loader
    int line = 0;     // from 1; 0 when the fault has no place (the file cannot be read)
    int column = 0;
    std::string message; // "expected ..."

    // "path:line:column: message", or "path: message" without a place.
    std::string text() const {
        if (line <= 0) return path + ": " + message;
        return path + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
    }
};

} // namespace engine
