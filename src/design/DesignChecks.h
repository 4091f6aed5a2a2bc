// The design checks a shipped level must pass: what each special tile and die adds, whether the
// dice need each other, how deep the best lines hide, likeness to other boards, a still start.
#pragma once

#include "leveldata/LevelData.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pebblix::design {

// The thresholds, stated in `pebblix-level --help` and the README.
namespace designLimits {
// A tile kind walled off must lengthen the par by at least this many moves, or a fifth of the
// par when that is more: a kind that saves a move or two is a short cut, not an idea.
inline constexpr int WALL_MARGIN = 2;
int wallMargin(int par);
// The best lines hide among the states a search has to look at by at least this many bits:
// log2(states explored / best lines).
inline constexpr double MIN_HIDING_BITS = 1.0;
// In a world's second half at most this share of a best line's steps are forced (at most one
// other move than undoing the last): long walks are breathers, early in a world.
inline constexpr double MAX_LATE_FORCED_SHARE = 1.0 / 3;
// Two boards are near-copies when this share of the cells either uses match, under the best of
// the eight turns and mirrors and shifts of up to two cells.
inline constexpr double MAX_LIKENESS = 0.8;
// Boards of fewer cells are first steps, alike by necessity: one cell more or less is their idea.
inline constexpr std::size_t LIKENESS_MIN_CELLS = 12;
inline constexpr int LIKENESS_SHIFT = 2;
// A level may move before the first move only when its top comment says so in these words.
inline constexpr const char* STILL_START_EXCUSE = "before the first move";
// States a check's search may store before it gives up (and the check fails as unproven).
inline constexpr std::size_t CHECK_STATE_LIMIT = 4'000'000;
} // namespace designLimits

enum class DesignCheck { Wall, Prop, Cooperation, Depth, Likeness, StillStart };
inline constexpr DesignCheck ALL_DESIGN_CHECKS[] = {
    DesignCheck::Wall,  DesignCheck::Prop,     DesignCheck::Cooperation,
    DesignCheck::Depth, DesignCheck::Likeness, DesignCheck::StillStart};
const char* designCheckName(DesignCheck check);
std::optional<DesignCheck> designCheckFromName(const std::string& name);
// "wall,prop,..." into checks; empty on an unknown name, which `error` then names.
std::optional<std::vector<DesignCheck>> parseDesignChecks(const std::string& list,
                                                          std::string& error);

struct CheckVerdict {
    DesignCheck check = DesignCheck::Wall;
    bool passed = true;
    std::string figures; // what the check measured, for the report
};

// Tile kinds grouped as a player learns them: ice, gear, wind, crumbling, arrow-ice. Empty for
// plain tiles, goals and blank cells.
std::string tileFamily(pebblix::TYPE type);
// The families a level uses.
std::set<std::string> familiesOf(const pebblix::LevelData& level);

// A level as the checks see it: its data, its proven par and its top comment.
struct ReviewedLevel {
    std::string name; // file name
    pebblix::LevelData level;
    int par = 0;
    std::string note; // the top comment's text, lines joined with spaces
};

// The top comment of a level file: the '#' lines before its first field.
std::string topComment(const std::filesystem::path& file);

// Each check on one level alone. `teaches` holds the tile families this level is the first to use.
CheckVerdict checkWalls(const ReviewedLevel& level, const std::set<std::string>& teaches);
CheckVerdict checkProps(const ReviewedLevel& level);
CheckVerdict checkCooperation(const ReviewedLevel& level);
CheckVerdict checkStillStart(const ReviewedLevel& level);

// Depth: figures of one level; the world rules are judged over a world's levels.
struct DepthFigures {
    bool known = false;
    double hidingBits = 0;
    int forcedSteps = 0;
    int firstMoves = 0;
    int par = 0;
};
DepthFigures depthOf(const ReviewedLevel& level);
// The verdict for level `index` (0-based) of a world of `world.size()` levels: the level's own
// hiding bits, a late level's forced steps, and the world's last level its deepest.
CheckVerdict checkDepth(const std::vector<DepthFigures>& world, std::size_t index);

// Likeness of two boards, 0 to 1: the best share of matching cells over the turns, mirrors and
// shifts of the second.
double likeness(const pebblix::LevelData& a, const pebblix::LevelData& b);
// Likeness of level `index` against all others of `levels`, and its name against theirs.
CheckVerdict checkLikeness(const std::vector<ReviewedLevel>& levels, std::size_t index);

} // namespace pebblix::design
