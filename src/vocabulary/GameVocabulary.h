// The game's two vocabularies, defined once: the kinds of tile and the kinds of die, with the
// numbers and names that levels, scenes, the board and the solver all share.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace pebblix {

// Tile kinds. A tile keeps its kind in the plain 32-bit field `TileType`, so the board
// compares that field with these names directly; elsewhere they read as `TYPE::ICE`.
enum TYPE : std::int32_t {
    BLANK = 0, // a cell no die can enter
    ONE = 1,   // ONE to SIX: goal tiles, solved by a die showing that number
    TWO = 2,
    THREE = 3,
    FOUR = 4,
    FIVE = 5,
    SIX = 6,
    NORMAL = 7,
    ICE = 8,
    GEARCLOCKWISE = 9,
    GEARCOUNTER = 10,
    WINDUP = 11, // winds push the way they are named: up is +Z
    WINDDOWN = 12,
    WINDLEFT = 13,
    WINDRIGHT = 14,
    DESTROY = 15, // crumbles once a die leaves it
    ICE_UP = 16,  // arrow-ice: ice that also pushes
    ICE_DOWN = 17,
    ICE_LEFT = 18,
    ICE_RIGHT = 19,
};
inline constexpr int TILE_TYPE_COUNT = 20;

// The names content gives tile kinds by, indexed by value.
inline constexpr std::array<std::string_view, TILE_TYPE_COUNT> TILE_TYPE_NAMES = {
    "BLANK",     "ONE",     "TWO",           "THREE",       "FOUR",     "FIVE",     "SIX",
    "NORMAL",    "ICE",     "GEARCLOCKWISE", "GEARCOUNTER", "WINDUP",   "WINDDOWN", "WINDLEFT",
    "WINDRIGHT", "DESTROY", "ICE_UP",        "ICE_DOWN",    "ICE_LEFT", "ICE_RIGHT"};

// Die kinds, kept in a die's `diceType`.
enum class DiceType : std::int32_t { Normal = 0, Stone = 1, Ice = 2, Gear = 3, Fire = 4, Air = 5 };
inline constexpr int DICE_TYPE_COUNT = 6;

// The names content and level files give die kinds by, indexed by value.
inline constexpr std::array<std::string_view, DICE_TYPE_COUNT> DICE_TYPE_NAMES = {
    "Normal", "Stone", "Ice", "Gear", "Fire", "Air"};

} // namespace pebblix
