// Writes LevelData as level file text that parseLevel reads back to the same data.
#pragma once

#include "leveldata/LevelData.h"

#include <string>

namespace pebblix {

// Tiles may come in any order (the grid is rebuilt from their cells); dice keep their order.
// Cells must lie within the board range and hold at most one tile each.
std::string writeLevel(const LevelData& level);

} // namespace pebblix
