// The words of the level file: grid tokens for tile kinds and names for die kinds.
#pragma once

#include "leveldata/LevelData.h"

#include <optional>
#include <string_view>

namespace pebblix {

class LevelVocabulary {
public:
    // The grid token for a cell without any tile.
    static constexpr std::string_view NO_TILE = ".";
    static std::string_view tileToken(TYPE type);
    static std::optional<TYPE> tileFromToken(std::string_view token);
    static std::string_view diceName(DiceType kind);
    static std::optional<DiceType> diceFromName(std::string_view name);
    // Every tile token, for messages.
    static std::string_view tileTokenList();
};

} // namespace pebblix
