// InputReplay: a replay file read whole and fed back to the world frame by frame.
//
// A damaged file is refused as a whole, with the line that is wrong, before anything plays.
#pragma once

#include "input/ReplayFormat.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace input {

class InputReplay {
public:
    // Reads a whole file; nullopt with `*error` naming the file and line of the first fault.
    static std::optional<InputReplay> read(const std::filesystem::path& file, std::string* error);
    static std::optional<InputReplay> parse(const std::string& text, const std::string& name,
                                            std::string* error);

    float dt() const { return dt_; }
    std::optional<int> level() const { return level_; }
    const std::vector<ReplayStartFile>& startFiles() const { return startFiles_; }
    // The number of frames the recorded session played.
    std::uint64_t frames() const { return end_; }
    // Puts frame `frame`'s input into `in`: what was held stays held, this frame's edges are
    // the recorded ones. Frames must be fed in order from 0.
    void feed(std::uint64_t frame, engine::InputState& in);
    // The screen size the session had at the frame last fed.
    engine::Vec2 screen() const { return screen_; }

private:
    // Kept small and in one array: a replay may hold millions of events.
    struct Event {
        std::uint64_t frame = 0;
        enum class Kind : std::uint8_t {
            Down,
            Up,
            Press,
            Release,
            Repeat,
            Pointer,
            Over,
            Screen,
            Touches,
            PadDown,
            PadUp,
            Stick
        } kind = Kind::Repeat;
        engine::Key key = engine::Key::Unknown;
        engine::PadButton padButton = engine::PadButton::A;
        bool flag = false;
        int button = 0;
        std::uint32_t touches = 0; // which of `touchSets_`, for Touches
        engine::Vec2 position;
    };
    void apply(const Event& e);

    float dt_ = 1.0f / 60.0f;
    std::optional<int> level_;
    std::vector<ReplayStartFile> startFiles_;
    std::uint64_t end_ = 0;
    std::vector<Event> events_; // in frame order
    std::vector<std::vector<engine::Touch>> touchSets_;
    size_t next_ = 0;
    engine::InputState state_;
    engine::Vec2 screen_{1280, 720};
};

} // namespace input
