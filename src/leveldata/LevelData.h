// The contents of one level file as plain data: tiles, dice and the level root's fields.
#pragma once

#include "vocabulary/GameVocabulary.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pebblix {

// Board cells lie at whole-number x and z within this range.
inline constexpr int BOARD_MIN = -32;
inline constexpr int BOARD_MAX = 32;

// Which face number points up (+Y) and which points forward (+Z). Faces in the die's own
// frame: up 6, down 1, left 5, right 2, forward 4, back 3. The die as modelled (no rotation)
// is {6, 4}; the two faces must be neighbours, which gives the 24 orientations.
struct DieOrientation {
    int up = 6;
    int forward = 4;
    friend bool operator==(const DieOrientation&, const DieOrientation&) = default;
};

struct TilePlacement {
    int x = 0;
    int z = 0;
    TYPE type = TYPE::NORMAL;
    friend bool operator==(const TilePlacement&, const TilePlacement&) = default;
};

inline constexpr float DEFAULT_DIE_SPEED = 45.0F;
// A roll is a quarter turn: at the fastest speed it takes one frame at 60 frames a second,
// at the slowest five seconds. Outside these a die would jump or seem stuck.
inline constexpr float MIN_DIE_SPEED = 18.0F;
inline constexpr float MAX_DIE_SPEED = 5400.0F;

// Text fields (the name, theme, environment, picture paths) are short, printable, one line;
// the name must fit the title card.
inline constexpr std::size_t MAX_TEXT_BYTES = 64;
// No list needs more entries than the game has levels.
inline constexpr std::size_t MAX_LIST_ENTRIES = 120;

struct DiePlacement {
    DiceType kind = DiceType::Normal;
    int x = 0;
    int z = 0;
    DieOrientation orientation;
    float speed = DEFAULT_DIE_SPEED; // roll speed in degrees per second
    friend bool operator==(const DiePlacement&, const DiePlacement&) = default;
};

// The fields of the level's "Tutorial" child (its `TutorialHelper`).
struct TutorialData {
    std::vector<std::int32_t> levels; // level numbers; any of them solved keeps the pictures hidden
    std::vector<std::string> images;  // resource paths of the tutorial pictures
    friend bool operator==(const TutorialData&, const TutorialData&) = default;
};

struct LevelData {
    std::string levelName;
    std::string theme = "Default";
    std::int32_t idealMoveNumber = 0;
    // Indexes into the score keeper's table: index i is level i + 1.
    std::vector<std::int32_t> levelsToUnlock;
    bool willOpenLevelSelect = false;
    std::optional<std::string> environment; // scenery preset of the "Environment" child
    std::optional<TutorialData> tutorial;   // the "Tutorial" child, when the level has one
    bool touchHint = false;                 // the "Canvas" child with the touch-control hint
    // Row by row from the largest z down, x ascending within a row.
    std::vector<TilePlacement> tiles;
    // In file order, which is the level's child order: the first die is selected at start.
    std::vector<DiePlacement> dice;
    friend bool operator==(const LevelData&, const LevelData&) = default;
};

} // namespace pebblix
