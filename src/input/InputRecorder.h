// InputRecorder: writes a session's input, frame by frame, to a replay file (see ReplayFormat).
//
// The game is a function of its input, its screen size and the frame time, so a file of every
// change of them with its frame number replays a session to exactly the same end.
#pragma once

#include "input/ReplayFormat.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace input {

class InputRecorder {
public:
    // Starts the file; nullopt with `*error` when it cannot be written.
    static std::optional<InputRecorder> create(const std::filesystem::path& file, float dt,
                                               std::optional<int> level,
                                               const std::vector<ReplayStartFile>& startFiles,
                                               std::string* error);
    // The input and screen size the world is about to step frame `frame` with.
    void capture(std::uint64_t frame, const engine::InputState& in, engine::Vec2 screen);
    // Writes the end line; false when the file could not be written whole.
    bool finish(std::uint64_t framesPlayed);

private:
    std::ofstream out_;
    engine::Vec2 pointer_;
    engine::Vec2 screen_;
    engine::Vec2 stick_;
    bool over_ = false;
    bool hadTouches_ = false;
};

} // namespace input
