// The landing rules' table: what a die that lands without a match does on each kind of tile,
// for each kind of die. The landing test plays every cell of it, and docs/rules.md shows it,
// written from here (tools/regenerate.sh), so the page and the rules cannot disagree.
#pragma once

#include "board/Tile.h"

#include <cstdint>

namespace boardtest {

enum class Effect {
    Nothing,
    IceMove,
    GearSpin,
    GearTurn,
    WindPush,
    ArrowPush,
    BrokenLand,
    BrokenLandAndSpin
};

inline const char* name(Effect e) {
    const char* names[] = {"nothing",   "ice move",   "gear spin",   "gear turn",
                           "wind push", "arrow push", "broken land", "broken land and spin"};
    return names[static_cast<int>(e)];
}

// One kind of tile (the test plays `tile`; `kinds` is every kind it stands for, as the page
// names them with their level-file tokens) and its effect on each kind of die.
struct LandingRow {
    const char* kinds;
    std::int32_t tile;
    Effect normal, gear, stone, ice; // Normal, Fire and Air dice share the first column
};

inline constexpr LandingRow LANDING_TABLE[] = {
    {"`BLANK` `x`", board::Tile::BLANK, Effect::Nothing, Effect::GearSpin, Effect::Nothing,
     Effect::IceMove},
    {"`NORMAL` `o`", board::Tile::NORMAL, Effect::Nothing, Effect::GearSpin, Effect::Nothing,
     Effect::IceMove},
    {"goal `ONE`..`SIX` `1`..`6`, showing another number", board::Tile::TWO, Effect::Nothing,
     Effect::GearSpin, Effect::Nothing, Effect::IceMove},
    {"`ICE` `~`", board::Tile::ICE, Effect::IceMove, Effect::IceMove, Effect::Nothing,
     Effect::IceMove},
    {"gear `GEARCLOCKWISE` `cw`, `GEARCOUNTER` `ccw`", board::Tile::GEARCLOCKWISE, Effect::GearTurn,
     Effect::GearTurn, Effect::GearTurn, Effect::IceMove},
    {"wind `WINDUP` `^`, `WINDDOWN` `v`, `WINDLEFT` `<`, `WINDRIGHT` `>`", board::Tile::WINDUP,
     Effect::WindPush, Effect::WindPush, Effect::Nothing, Effect::IceMove},
    {"arrow-ice `ICE_UP` `~^`, `ICE_DOWN` `~v`, `ICE_LEFT` `~<`, `ICE_RIGHT` `~>`",
     board::Tile::ICE_UP, Effect::ArrowPush, Effect::ArrowPush, Effect::Nothing, Effect::IceMove},
    {"crumbling `DESTROY` `%`", board::Tile::DESTROY, Effect::BrokenLand, Effect::BrokenLandAndSpin,
     Effect::BrokenLand, Effect::IceMove},
};

} // namespace boardtest
