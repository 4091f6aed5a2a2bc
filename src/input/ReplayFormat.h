// ReplayFormat: the words of a replay file, shared by the recorder and the player.
//
// A replay file is plain text, one line each:
//
//     pebblix-replay 1
//     dt 0.0166666675           (the length of the world step the session ran at)
//     level 10                  (optional: the level the session started in)
//     file pebblix_save.dat 0001ff...   (optional: a player file as it was at the start, in hex)
//     0 screen 1280 720         (frame number, then one event)
//     12 down Space
//     14 up Space
//     30 pointer 640 360
//     30 press 0                (mouse button 0 went down)
//     31 release 0
//     31 over 1                 (the pointer is over the interface from here on)
//     35 repeat                 (a key already held was pressed again: "any key")
//     40 touches 1 0 600 300 2 -1 moved   (count, then id x y dx dy phase for each)
//     50 pad down DpadUp        (a gamepad button; "pad up" lets it go)
//     52 stick 0.25 -1          (the left stick's tilt from here on, up and right positive)
//     end 400                   (the number of frames the session played)
//
// Lines starting with # are comments. Frame numbers never go down.
#pragma once

#include "engine/input/InputState.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace input {

// A player file as it was when the session started, so a replay starts from the same progress
// and settings.
struct ReplayStartFile {
    std::string name;
    std::string bytes;
};

inline constexpr const char* REPLAY_MAGIC = "pebblix-replay";
inline constexpr int REPLAY_VERSION = 1;
// The largest replay file read: hours of recorded play, and a bound on the memory a hostile
// file can take.
inline constexpr std::size_t MAX_REPLAY_BYTES = 32u << 20;
// The frame times a session may run at (seconds): down to a thousandth, so that a frame still
// moves the game on, up to a whole second.
inline constexpr float MIN_FRAME_SECONDS = 0.001f;
inline constexpr float MAX_FRAME_SECONDS = 1.0f;

// The most frames a session may have played: a day of play at 60 frames a second. Like the
// size, it bounds what a hostile file can ask for: a replay that plays on for months.
inline constexpr std::uint64_t MAX_REPLAY_FRAMES = 24u * 60 * 60 * 60;

// A key's name in replay files ("Up", "A", "Num1", "F12"; "Other" for a key the game has no
// name for); Count for a name there is none of.
const char* keyName(engine::Key key);
engine::Key keyNamed(std::string_view name);

// A gamepad button's name ("A", "Start", "DpadUp"); Count for a name there is none of.
const char* padButtonName(engine::PadButton button);
engine::PadButton padButtonNamed(std::string_view name);

const char* touchPhaseName(engine::TouchPhase phase);
std::optional<engine::TouchPhase> touchPhaseNamed(std::string_view name);

// A float written so that reading it back gives the same bits.
std::string exactNumber(float value);

// Bytes as hex digits and back; nullopt for text that is not whole pairs of hex digits.
std::string toHex(std::string_view bytes);
std::optional<std::string> fromHex(std::string_view hex);

} // namespace input
