// The contents of one level file as plain data: tiles, dice and the level root's fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pebblix {

// Tile kinds, with the values the game stores in `Tile.TileType`.
enum class TileType : std::int32_t {
    BLANK = 0,
    ONE = 1,
    TWO = 2,
    THREE = 3,
    FOUR = 4,
    FIVE = 5,
    SIX = 6,
    NORMAL = 7,
    ICE = 8,
    GEARCLOCKWISE = 9,
    GEARCOUNTER = 10,
    WINDUP = 11,
    WINDDOWN = 12,
    WINDLEFT = 13,
    WINDRIGHT = 14,
    DESTROY = 15,
    ICE_UP = 16,
    ICE_DOWN = 17,
    ICE_LEFT = 18,
    ICE_RIGHT = 19,
};
inline constexpr int TILE_TYPE_COUNT = 20;

// Die kinds, with the values the game stores in `RollCube.diceType`.
enum class DiceType : std::int32_t { Normal = 0, Stone = 1, Ice = 2, Gear = 3, Fire = 4, Air = 5 };
inline constexpr int DICE_TYPE_COUNT = 6;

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
    TileType type = TileType::NORMAL;
    friend bool operator==(const TilePlacement&, const TilePlacement&) = default;
};

inline constexpr float DEFAULT_DIE_SPEED = 45.0F;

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
