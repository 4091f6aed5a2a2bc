// Token tables of the level file.
#include "leveldata/LevelVocabulary.h"

#include <array>

namespace pebblix {

namespace {

// Indexed by tile kind value. Wind shows as a bare arrow, arrow-ice as ice with an arrow.
constexpr std::array<std::string_view, TILE_TYPE_COUNT> TILE_TOKENS = {
    "x",   "1", "2", "3", "4", "5", "6",  "o",  "~",  "cw",
    "ccw", "^", "v", "<", ">", "%", "~^", "~v", "~<", "~>"};

} // namespace

std::string_view LevelVocabulary::tileToken(TYPE type) {
    return TILE_TOKENS.at(static_cast<std::size_t>(type));
}

std::optional<TYPE> LevelVocabulary::tileFromToken(std::string_view token) {
    for (std::size_t i = 0; i < TILE_TOKENS.size(); ++i) {
        if (TILE_TOKENS[i] == token) return static_cast<TYPE>(i);
    }
    return std::nullopt;
}

std::string_view LevelVocabulary::diceName(DiceType kind) {
    return DICE_TYPE_NAMES.at(static_cast<std::size_t>(kind));
}

std::optional<DiceType> LevelVocabulary::diceFromName(std::string_view name) {
    for (std::size_t i = 0; i < DICE_TYPE_NAMES.size(); ++i) {
        if (DICE_TYPE_NAMES[i] == name) return static_cast<DiceType>(i);
    }
    return std::nullopt;
}

std::string_view LevelVocabulary::tileTokenList() {
    return ". x 1 2 3 4 5 6 o ~ cw ccw ^ v < > % ~^ ~v ~< ~>";
}

} // namespace pebblix
