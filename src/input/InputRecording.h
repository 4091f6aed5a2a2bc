// InputRecording: a session's input, frame by frame, as a plain text file that plays it back.
//
// The game is a function of its input and the frame time, so a file of every key, button,
// pointer and touch change with its frame number, and the fixed frame time, replays a session
// to exactly the same end. The file reads:
//
//     pebblix-replay 1
//     dt 0.0166666675
//     level 10                  (optional: the level the session started in)
//     12 down Space             (frame number, then one event)
//     14 up Space
//     30 pointer 640 360
//     30 press 0                (mouse button 0 went down)
//     31 release 0
//     31 over 1                 (the pointer is over the interface from here on)
//     40 touches 1 0 600 300 2 -1 moved   (count, then id x y dx dy phase for each)
//     end 400                   (the frame after the last one played)
//
// Lines starting with # are comments. Frame numbers never go down.
#pragma once

#include "engine/input/InputState.h"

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
                                               std::optional<int> level, std::string* error);
    // The input the world is about to step frame `frame` with.
    void capture(std::uint64_t frame, const engine::InputState& in);
    // Writes the end line; false when the file could not be written whole.
    bool finish(std::uint64_t framesPlayed);

private:
    std::ofstream out_;
    engine::Vec2 pointer_;
    bool over_ = false;
    bool hadTouches_ = false;
};

class InputReplay {
public:
    // Reads a whole file; nullopt with `*error` naming the file and line of the first fault.
    static std::optional<InputReplay> read(const std::filesystem::path& file, std::string* error);
    static std::optional<InputReplay> parse(const std::string& text, const std::string& name,
                                            std::string* error);

    float dt() const { return dt_; }
    std::optional<int> level() const { return level_; }
    // The number of frames the recorded session played.
    std::uint64_t frames() const { return end_; }
    // Puts frame `frame`'s input into `in`: what was held stays held, this frame's edges are
    // the recorded ones. Frames must be fed in order from 0.
    void feed(std::uint64_t frame, engine::InputState& in);

private:
    struct Event {
        enum class Kind { Down, Up, Press, Release, Pointer, Over, Touches } kind;
        engine::Key key = engine::Key::Unknown;
        int button = 0;
        engine::Vec2 position;
        bool flag = false;
        std::vector<engine::Touch> touches;
    };
    struct Frame {
        std::uint64_t number;
        std::vector<Event> events;
    };
    float dt_ = 1.0f / 60.0f;
    std::optional<int> level_;
    std::uint64_t end_ = 0;
    std::vector<Frame> frames_;
    size_t next_ = 0;
    engine::InputState state_;
};

// A key's name in replay files ("Up", "A", "Num1", "F12"); Unknown for a name there is none of.
const char* keyName(engine::Key key);
engine::Key keyNamed(const std::string& name);

} // namespace input
