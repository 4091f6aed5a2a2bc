// Fuzz target: the replay reader answers any text with a session or an error naming where, and
// a session it accepts plays back frame by frame within the bounds it promises.
#include "input/InputReplay.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto replay = input::InputReplay::parse(text, "fuzz", &error);
    if (!replay) {
        if (error.rfind("fuzz", 0) != 0) __builtin_trap();
        return 0;
    }
    if (replay->frames() > input::MAX_REPLAY_FRAMES || !(replay->dt() > 0 && replay->dt() <= 1))
        __builtin_trap();
    if (replay->level() && (*replay->level() < 1 || *replay->level() > 120)) __builtin_trap();
    // The first frames are enough to play every event a short input can hold at small numbers.
    engine::InputState in;
    for (std::uint64_t frame = 0; frame < replay->frames() && frame < 4096; ++frame) {
        replay->feed(frame, in);
        if (!(replay->screen().x >= 1 && replay->screen().y >= 1)) __builtin_trap();
    }
    return 0;
}
