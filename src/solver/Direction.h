// The four roll directions on the board, and "none" for a die that is not travelling.
#pragma once

#include <array>
#include <cstdint>

namespace pebblix {

enum class Direction : std::uint8_t { NONE = 0, FORWARD = 1, BACKWARD = 2, LEFT = 3, RIGHT = 4 };

inline constexpr std::array<Direction, 4> ROLL_DIRECTIONS = {
    Direction::FORWARD, Direction::BACKWARD, Direction::LEFT, Direction::RIGHT};

// Forward is +Z, left is -X. The steps are tables at namespace scope: a table local to the
// function would be built on the stack at every call.
inline constexpr std::array<int, 5> STEP_X = {0, 0, 0, -1, 1};
inline constexpr std::array<int, 5> STEP_Z = {0, 1, -1, 0, 0};
inline constexpr int stepX(Direction direction) { return STEP_X[static_cast<std::size_t>(direction)]; }
inline constexpr int stepZ(Direction direction) { return STEP_Z[static_cast<std::size_t>(direction)]; }

} // namespace pebblix
