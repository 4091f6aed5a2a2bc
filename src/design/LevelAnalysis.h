// What a level's design rests on: its special kinds made plain one at a time, and how many best
// lines it has.
#pragma once

#include "leveldata/LevelData.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace pebblix::design {

// The level with one special kind of tile or die replaced by its plain counterpart: every other
// tile kind becomes a plain tile (arrow-ice becomes plain ice, so the arrow itself is what is
// tested) and every special die a Normal die.
struct PlainVariant {
    std::string kind; // the kind's level-file word: "~", "cw", "Stone", ...
    pebblix::LevelData level;
};

// One variant for each special kind the level uses, tile kinds first.
std::vector<PlainVariant> plainVariants(const pebblix::LevelData& level);

// The shape of a level's search space around its best lines.
struct LevelStats {
    std::optional<int> par;             // fewest moves; empty when none was found
    std::size_t statesExplored = 0;     // states the solver expanded to prove the par
    double optimalLines = 0;            // move sequences of length par that solve it
    int optimalFirstMoves = 0;          // distinct first moves that begin some best line
    bool linesNeedRefusedRolls = false; // the best lines need a refused request: counts are bounds
    bool hitLimit = false;
};

LevelStats levelStats(const pebblix::LevelData& level, std::size_t maxStates);

} // namespace pebblix::design
