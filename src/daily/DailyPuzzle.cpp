// A day's board is searched for as the level tool's generator does it: a random board, goals
// where a random walk leaves the dice, then small changes kept while they lengthen the par and
// keep every special tile needed. Everything is whole numbers from the date's own random
// source, and the searches are bounded by states, never by time, so every build finds the same
// board.
#include "daily/DailyPuzzle.h"

#include "daily/DailyRandom.h"
#include "design/DesignChecks.h"
#include "leveldata/DieFaces.h"
#include "solver/Board.h"
#include "solver/Rules.h"
#include "solver/Solver.h"

#include <algorithm>
#include <array>

namespace pebblix {
namespace {

constexpr DailyRecipe RECIPES[7] = {
    {5, 5, 1, 1, 5, 8},   // Monday
    {5, 5, 1, 1, 6, 9},   // Tuesday
    {6, 5, 1, 1, 7, 10},  // Wednesday
    {6, 6, 1, 1, 8, 12},  // Thursday
    {6, 6, 1, 1, 9, 13},  // Friday
    {7, 6, 1, 1, 10, 15}, // Saturday
    {7, 7, 1, 1, 12, 18}, // Sunday
};

// Special tile families and their tiles; a board uses `families` of them.
const std::vector<std::vector<TYPE>> FAMILIES = {
    {TYPE::ICE},
    {TYPE::GEARCLOCKWISE, TYPE::GEARCOUNTER},
    {TYPE::WINDUP, TYPE::WINDDOWN, TYPE::WINDLEFT, TYPE::WINDRIGHT},
    {TYPE::DESTROY},
    {TYPE::ICE_UP, TYPE::ICE_DOWN, TYPE::ICE_LEFT, TYPE::ICE_RIGHT},
};

constexpr int WALK_STEPS = 120; // changes tried on one board
constexpr int MAX_BOARDS = 400; // fresh boards before the day settles for a plainer recipe
constexpr std::size_t WALK_STATES = 150'000;
constexpr const char* THEMES[] = {"Meadow", "Lagoon", "Canyon", "Frost", "Foundry",
                                  "Ember",  "Ruins",  "Cliffs", "Sky",   "Summit"};

bool isGoal(TYPE t) { return t >= TYPE::ONE && t <= TYPE::SIX; }
bool standable(TYPE t) { return t != TYPE::BLANK; }
bool special(TYPE t) { return t != TYPE::NORMAL && t != TYPE::BLANK && !isGoal(t); }

SolveLimits walkLimits(int maxMoves) {
    SolveLimits limits;
    limits.maxStates = WALK_STATES;
    limits.maxSeconds = 1e9; // bounded by states alone: a clock would make builds differ
    limits.maxMoves = maxMoves;
    return limits;
}

// A board under construction: cells row by row from the largest z down, dice in grid cells.
struct Draft {
    int width = 0;
    int height = 0;
    std::vector<TYPE> cells;
    std::vector<DiePlacement> dice; // x is the column, z the row

    TYPE& at(int c, int r) { return cells[static_cast<std::size_t>(r * width + c)]; }
    TYPE at(int c, int r) const { return cells[static_cast<std::size_t>(r * width + c)]; }
    bool occupied(int c, int r) const {
        return std::any_of(dice.begin(), dice.end(),
                           [&](const DiePlacement& d) { return d.x == c && d.z == r; });
    }
    // Column c at x = c - width / 2, row r at z = height / 2 - r.
    LevelData level() const {
        LevelData out;
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < width; ++c)
                out.tiles.push_back({c - width / 2, height / 2 - r, at(c, r)});
        for (auto die : dice) {
            const int c = die.x, r = die.z;
            die.x = c - width / 2;
            die.z = height / 2 - r;
            out.dice.push_back(die);
        }
        return out;
    }
};

class DayGenerator {
public:
    DayGenerator(const DailyRecipe& recipe, DailyRandom& random)
        : recipe_(recipe), random_(random) {
        // The day's families, distinct, in the order drawn.
        std::vector<int> order(FAMILIES.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        for (int i = 0; i < recipe.families; ++i) {
            const int pick = i + random_.below(static_cast<int>(order.size()) - i);
            std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(pick)]);
            // One kind of the family: each kind on the board has to earn its place.
            const auto& family =
                FAMILIES[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])];
            palette_.push_back(
                family[static_cast<std::size_t>(random_.below(static_cast<int>(family.size())))]);
        }
    }

    // A tile for a fresh or changed cell: mostly plain, now and then a hole or a special tile.
    TYPE pickTile() {
        const int roll = random_.below(20);
        if (roll < 15) return TYPE::NORMAL;
        if (roll < 17) return TYPE::BLANK;
        return palette_[static_cast<std::size_t>(random_.below(static_cast<int>(palette_.size())))];
    }

    DieOrientation anyOrientation() {
        static const auto all = DieFaces::all();
        return all[static_cast<std::size_t>(random_.below(24))];
    }

    bool freeCell(const Draft& d, bool forDie, int& c, int& r) {
        for (int tries = 0; tries < 100; ++tries) {
            c = random_.below(d.width), r = random_.below(d.height);
            if (d.occupied(c, r) || isGoal(d.at(c, r))) continue;
            if (forDie && d.at(c, r) != TYPE::NORMAL) continue; // a die starts at rest
            return true;
        }
        return false;
    }

    std::optional<Draft> fresh() {
        Draft d;
        d.width = recipe_.width;
        d.height = recipe_.height;
        for (int i = 0; i < d.width * d.height; ++i) d.cells.push_back(pickTile());
        for (int i = 0; i < recipe_.dice; ++i) {
            int c = 0, r = 0;
            if (!freeCell(d, true, c, r)) return std::nullopt;
            DiePlacement die;
            die.x = c, die.z = r;
            die.orientation = anyOrientation();
            die.speed = 200;
            d.dice.push_back(die);
        }
        walkToGoals(d);
        return d;
    }

    // Random moves from the start; goals go where the dice rest, showing their top faces.
    void walkToGoals(Draft& d) {
        for (auto& cell : d.cells)
            if (isGoal(cell)) cell = TYPE::NORMAL;
        LevelData level = d.level();
        auto built = Board::build(level);
        if (!built.board) return;
        const Rules rules(*built.board);
        auto step = rules.start();
        if (step.outcome != StepOutcome::Rested) return;
        PuzzleState state = step.state;
        const int length = recipe_.parHigh + random_.below(recipe_.parHigh + 1);
        for (int i = 0; i < length; ++i) {
            const int die = random_.below(recipe_.dice);
            auto next =
                rules.roll(state, die, ROLL_DIRECTIONS[static_cast<std::size_t>(random_.below(4))]);
            if (next.outcome == StepOutcome::Rested) state = next.state;
        }
        const auto view = rules.describe(state);
        for (const auto& die : view.dice) {
            const int c = die.x + d.width / 2, r = d.height / 2 - die.z;
            if (c >= 0 && c < d.width && r >= 0 && r < d.height)
                d.at(c, r) = static_cast<TYPE>(die.topFace);
        }
    }

    Draft mutate(Draft d) {
        switch (random_.below(7)) {
        case 0:
        case 1: { // a cell changes its tile
            const int c = random_.below(d.width), r = random_.below(d.height);
            if (isGoal(d.at(c, r)) || d.occupied(c, r)) break;
            d.at(c, r) = pickTile();
            break;
        }
        case 2: { // a goal moves
            std::vector<int> goals;
            for (int i = 0; i < static_cast<int>(d.cells.size()); ++i)
                if (isGoal(d.cells[static_cast<std::size_t>(i)])) goals.push_back(i);
            int c = 0, r = 0;
            if (goals.empty() || !freeCell(d, false, c, r)) break;
            const int from =
                goals[static_cast<std::size_t>(random_.below(static_cast<int>(goals.size())))];
            std::swap(d.cells[static_cast<std::size_t>(from)], d.at(c, r));
            if (!isGoal(d.cells[static_cast<std::size_t>(from)]) &&
                !standable(d.cells[static_cast<std::size_t>(from)]))
                d.cells[static_cast<std::size_t>(from)] = TYPE::NORMAL;
            break;
        }
        case 3: { // a goal changes its number
            for (auto& cell : d.cells)
                if (isGoal(cell) && random_.below(2) == 0)
                    cell = static_cast<TYPE>(1 + random_.below(6));
            break;
        }
        case 4: { // a die moves
            int c = 0, r = 0;
            auto& die = d.dice[static_cast<std::size_t>(random_.below(recipe_.dice))];
            if (freeCell(d, true, c, r)) die.x = c, die.z = r;
            break;
        }
        case 5: // a die turns
            d.dice[static_cast<std::size_t>(random_.below(recipe_.dice))].orientation =
                anyOrientation();
            break;
        default:
            walkToGoals(d);
            break;
        }
        return d;
    }

    // What the walk climbs, in whole numbers: solvable within the recipe's par, every family on
    // the board, every special tile kind needed (walled off, the par grows by the design margin
    // or the board cannot be solved), then a longer par, then fewer special tiles.
    struct Verdict {
        bool valid = false;
        int par = 0;
        long score = -1'000'000;
        std::vector<std::string> line;
    };

    Verdict judge(const Draft& d) const {
        Verdict v;
        const LevelData level = d.level();
        for (TYPE kind : palette_)
            if (std::none_of(level.tiles.begin(), level.tiles.end(),
                             [&](const TilePlacement& t) { return t.type == kind; }))
                return v;
        const auto solved = solve(level, walkLimits(recipe_.parHigh));
        if (!solved.proven || !solved.moves || *solved.moves < 1) return v;
        v.par = *solved.moves;
        v.line = solved.moveList;
        int clutter = 0, unneeded = 0;
        const int needed = v.par + design::designLimits::wallMargin(v.par);
        for (int t = 0; t < TILE_TYPE_COUNT; ++t) {
            const auto type = static_cast<TYPE>(t);
            if (!special(type)) continue;
            LevelData walled = level;
            bool used = false;
            for (auto& tile : walled.tiles)
                if (tile.type == type) tile.type = TYPE::BLANK, used = true, ++clutter;
            if (!used) continue;
            const auto without = solve(walled, walkLimits(needed - 1));
            if (!without.proven || without.moves) ++unneeded;
        }
        v.score = 100L * v.par - 5000L * unneeded - clutter;
        v.valid = unneeded == 0;
        return v;
    }

private:
    const DailyRecipe& recipe_;
    DailyRandom& random_;
    std::vector<TYPE> palette_;
};

// The checks a single board can be judged by: every special tile more than a wall, no die a
// prop, the dice needing each other rather than two puzzles side by side, a still start.
bool passesDesignChecks(const LevelData& level, int par) {
    const design::ReviewedLevel reviewed{"daily", level, par, ""};
    return design::checkWalls(reviewed, {}).passed && design::checkProps(reviewed).passed &&
           design::checkCooperation(reviewed).passed && design::checkStillStart(reviewed).passed;
}

} // namespace

const DailyRecipe& dailyRecipe(int weekday) { return RECIPES[((weekday % 7) + 7) % 7]; }

DailyPuzzle makeDailyPuzzle(CalendarDay day) {
    DailyPuzzle puzzle;
    puzzle.day = day;
    DailyRandom random(0x5EB1E5ULL * 1'000'003ULL + static_cast<std::uint64_t>(day.dayNumber()));
    const DailyRecipe& recipe = dailyRecipe(day.weekday());
    DayGenerator generator(recipe, random);
    for (int board = 0; board < MAX_BOARDS; ++board) {
        ++puzzle.boardsTried;
        auto draft = generator.fresh();
        if (!draft) continue;
        auto best = generator.judge(*draft);
        for (int step = 0; step < WALK_STEPS; ++step) {
            Draft next = generator.mutate(*draft);
            auto v = generator.judge(next);
            if (v.score >= best.score) draft = std::move(next), best = std::move(v);
        }
        if (!best.valid || best.par < recipe.parLow) continue;
        LevelData level = draft->level();
        if (!passesDesignChecks(level, best.par)) continue;
        puzzle.par = best.par;
        puzzle.line = best.line;
        level.levelName = "Daily puzzle";
        level.theme = THEMES[static_cast<std::size_t>(day.dayNumber()) % std::size(THEMES)];
        level.environment = level.theme;
        level.idealMoveNumber = best.par;
        puzzle.level = std::move(level);
        return puzzle;
    }
    return puzzle; // par 0: no board found, which the tests over a year of dates rule out
}

} // namespace pebblix
