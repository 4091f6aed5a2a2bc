// QuotedText: a piece of someone's input, quoted in a message and cut to a readable length.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The most of a bad token a message shows: enough to recognise it, never a whole huge line.
inline constexpr std::size_t QUOTED_TEXT_MAX = 60;

// "\"text\"", or for longer text its start and how long it was:
// "\"aaaa…\" (30000000 bytes)".
inline std::string quoted(std::string_view text) {
    if (text.size() <= QUOTED_TEXT_MAX) return "\"" + std::string(text) + "\"";
    std::size_t cut = QUOTED_TEXT_MAX;
    // Never inside a UTF-8 character.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return "\"" + std::string(text.substr(0, cut)) + "\xE2\x80\xA6\" (" +
           std::to_string(text.size()) + " bytes)";
}

} // namespace engine
