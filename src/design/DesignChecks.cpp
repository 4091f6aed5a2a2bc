// The design checks: each asks what the level would be without one of its parts, or how the
// search sees it, and prints what it measured.
#include "DesignChecks.h"

#include "design/LevelAnalysis.h"

#include "leveldata/LevelVocabulary.h"
#include "solver/Board.h"
#include "solver/LandingChain.h"
#include "solver/Rules.h"
#include "solver/Solver.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace pebblix::design {

using pebblix::DiceType;
using pebblix::LevelData;
using pebblix::TYPE;

namespace designLimits {
// The division rounds up: par 20 gives 24 / 5 = 4 and par 21 gives 25 / 5 = 5. WALL_MARGIN is the
// floor, so short levels keep a margin that a fifth of their par would not reach.
int wallMargin(int par) { return std::max(WALL_MARGIN, (par + 4) / 5); }
} // namespace designLimits

namespace {

struct NamedCheck {
    DesignCheck check;
    const char* name;
};
// Names are looked up through this table in both directions. The error text in parseDesignChecks
// spells the same names out by hand, so a new check has to be added in both places.
constexpr NamedCheck CHECK_NAMES[] = {{DesignCheck::Wall, "wall"},
                                      {DesignCheck::Prop, "prop"},
                                      {DesignCheck::Cooperation, "cooperation"},
                                      {DesignCheck::Depth, "depth"},
                                      {DesignCheck::Likeness, "likeness"},
                                      {DesignCheck::StillStart, "still-start"}};

// An empty count prints as "none", meaning no solution exists. That reading holds only for a
// proven search, so callers test `proven` before they use this text.
std::string moves(const std::optional<int>& count) {
    return count ? std::to_string(*count) : std::string("none");
}

pebblix::SolveLimits checkLimits() {
    pebblix::SolveLimits limits;
    limits.maxStates = designLimits::CHECK_STATE_LIMIT;
    return limits;
}

// The same places, faces and crumbled tiles: what a player sees, whatever the dice's hidden flags.
bool sameSight(const pebblix::PuzzleState& a, const pebblix::PuzzleState& b, int dice) {
    // Dice are compared by index, so two dice that have traded places count as a different sight.
    // Only the first `dice` entries are read.
    for (int i = 0; i < dice; ++i) {
        const auto& p = a.dice[static_cast<std::size_t>(i)];
        const auto& q = b.dice[static_cast<std::size_t>(i)];
        if (p.x != q.x || p.z != q.z || p.orientation != q.orientation) return false;
    }
    return a.flags == b.flags;
}

} // namespace

const char* designCheckName(DesignCheck check) {
    for (const auto& named : CHECK_NAMES)
        if (named.check == check) return named.name;
    return "?";
}

std::optional<DesignCheck> designCheckFromName(const std::string& name) {
    for (const auto& named : CHECK_NAMES)
        if (name == named.name) return named.check;
    return std::nullopt;
}

// Names must match exactly, spaces included: "wall,prop" is accepted, while "wall, prop" is
// refused because of " prop". Empty items are skipped, repeats are dropped, and `error` is written
// only when nullopt is returned.
std::optional<std::vector<DesignCheck>> parseDesignChecks(const std::string& list,
                                                          std::string& error) {
    std::vector<DesignCheck> checks;
    std::stringstream in(list);
    std::string name;
    while (std::getline(in, name, ',')) {
        if (name.empty()) continue;
        if (name == "all") {
            // This replaces what was gathered so far instead of adding to it, so "prop,all" does
            // not list prop twice. Names after "all" still go through the duplicate test below.
            checks.assign(std::begin(ALL_DESIGN_CHECKS), std::end(ALL_DESIGN_CHECKS));
            continue;
        }
        auto check = designCheckFromName(name);
        if (!check) {
            error = "unknown design check '" + name +
                    "' (wall, prop, cooperation, depth, likeness, still-start or all)";
            return std::nullopt;
        }
        if (std::find(checks.begin(), checks.end(), *check) == checks.end())
            checks.push_back(*check);
    }
    // Reached with an empty list by "" and by "," alike, since empty items are skipped without
    // complaint.
    if (checks.empty()) {
        error = "no design check named";
        return std::nullopt;
    }
    return checks;
}

// Types that act alike share one family, as both gears do. The empty string marks a type with no
// family, and familiesOf and checkWalls both rely on it to pass over plain, goal and blank tiles.
std::string tileFamily(TYPE type) {
    switch (type) {
    case TYPE::ICE:
        return "ice";
    case TYPE::GEARCLOCKWISE:
    case TYPE::GEARCOUNTER:
        return "gear";
    case TYPE::WINDUP:
    case TYPE::WINDDOWN:
    case TYPE::WINDLEFT:
    case TYPE::WINDRIGHT:
        return "wind";
    case TYPE::DESTROY:
        return "crumbling";
    case TYPE::ICE_UP:
    case TYPE::ICE_DOWN:
    case TYPE::ICE_LEFT:
    case TYPE::ICE_RIGHT:
        return "arrow-ice";
    default:
        return "";
    }
}

std::set<std::string> familiesOf(const LevelData& level) {
    std::set<std::string> families;
    for (const auto& tile : level.tiles)
        if (auto family = tileFamily(tile.type); !family.empty()) families.insert(family);
    return families;
}

// Gathers the comment block under the first line into one string, each line stripped of its
// leading marks and joined to the last by a space. Blank lines and bare "#" lines do not end the
// block; the first line of anything else does. A file that cannot be opened gives an empty note.
std::string topComment(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line, note;
    std::getline(in, line); // the version line
    while (std::getline(in, line)) {
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos) continue;
        if (line[start] != '#') break;
        const auto text = line.find_first_not_of("# \t", start);
        if (text == std::string::npos) continue;
        if (!note.empty()) note += ' ';
        note += line.substr(text);
    }
    return note;
}

// Takes away one special tile type at a time, all its tiles together, and solves again: a type
// that matters leaves the level unsolvable or clearly longer. Types are tested singly but
// `teaches` holds families, so a level that teaches gears and uses both kinds must become
// unsolvable without either one.
CheckVerdict checkWalls(const ReviewedLevel& reviewed, const std::set<std::string>& teaches) {
    CheckVerdict verdict{DesignCheck::Wall, true, ""};
    const LevelData& level = reviewed.level;
    const int margin = designLimits::wallMargin(reviewed.par);
    for (int t = 0; t < pebblix::TILE_TYPE_COUNT; ++t) {
        const auto type = static_cast<TYPE>(t);
        const std::string family = tileFamily(type);
        if (family.empty()) continue;
        LevelData walled = level;
        bool used = false;
        for (auto& tile : walled.tiles) {
            if (tile.type != type) continue;
            used = true;
            // A tile under a die at the start turns plain, not blank: its special effect goes, but
            // the die keeps a floor to stand on.
            const bool underDie =
                std::any_of(level.dice.begin(), level.dice.end(),
                            [&](const auto& die) { return die.x == tile.x && die.z == tile.z; });
            tile.type = underDie ? TYPE::NORMAL : TYPE::BLANK;
        }
        if (!used) continue;
        const auto result = pebblix::solve(walled, checkLimits());
        const bool taught = teaches.count(family) > 0;
        bool ok;
        std::string what;
        // This must be tested first. A search that gave up may also carry no moves, and the
        // branches below would take that for a proven "none" and pass it.
        if (!result.proven) {
            ok = false, what = "? (search gave up)";
        } else if (taught) {
            ok = !result.moves, what = moves(result.moves) + ", teaching: must be none";
        } else {
            // With par 20 and a margin of 4, a walled level passes at 24 moves or more, or with no
            // solution. At 23 it fails, and so does a walled level that is shorter than par.
            ok = !result.moves || *result.moves >= reviewed.par + margin;
            what = moves(result.moves) + ", needs none or " +
                   std::to_string(reviewed.par + margin) + "+";
        }
        // A failure does not end the loop, so the figures cover every special type on the board.
        verdict.passed = verdict.passed && ok;
        verdict.figures += std::string(verdict.figures.empty() ? "" : "; ") +
                           std::string(pebblix::LevelVocabulary::tileToken(type)) +
                           " walled: " + what;
    }
    if (verdict.figures.empty()) verdict.figures = "no special tiles";
    return verdict;
}

// Removes each die in turn and solves again. A die whose absence leaves par unchanged is only a
// prop, and one such die fails the level.
CheckVerdict checkProps(const ReviewedLevel& reviewed) {
    CheckVerdict verdict{DesignCheck::Prop, true, ""};
    const LevelData& level = reviewed.level;
    if (level.dice.size() < 2) {
        verdict.figures = "one die";
        return verdict;
    }
    const auto goals = std::count_if(level.tiles.begin(), level.tiles.end(), [](const auto& t) {
        return t.type >= TYPE::ONE && t.type <= TYPE::SIX;
    });
    for (std::size_t i = 0; i < level.dice.size(); ++i) {
        LevelData without = level;
        const auto die = without.dice[i];
        without.dice.erase(without.dice.begin() + static_cast<std::ptrdiff_t>(i));
        // The missing die's cell becomes a hole, so the remaining dice do not gain a free cell
        // that they never had in the real level.
        for (auto& tile : without.tiles)
            if (tile.x == die.x && tile.z == die.z) tile.type = TYPE::BLANK;
        std::string what;
        bool ok = true;
        // Each goal needs its own die, so with too few dice left there is no solution and the
        // search can be skipped. `ok` stays true, because such a die is plainly needed.
        if (static_cast<long>(without.dice.size()) < goals) {
            what = "none (fewer dice than goals)";
        } else {
            const auto result = pebblix::solve(without, checkLimits());
            if (!result.proven) {
                ok = false, what = "? (search gave up)";
            } else {
                // Any change counts, in either direction. With par 12, a result of 10, 15 or none
                // passes, and only 12 fails.
                ok = !result.moves || *result.moves != reviewed.par;
                what = moves(result.moves);
            }
        }
        verdict.passed = verdict.passed && ok;
        verdict.figures +=
            std::string(verdict.figures.empty() ? "" : "; ") + "die " + std::to_string(i + 1) +
            " " + std::string(pebblix::LevelVocabulary::diceName(die.kind)) + " gone: " + what;
    }
    verdict.figures += "; par " + std::to_string(reviewed.par);
    return verdict;
}

namespace {

// One die's part of a level: that die alone (the other dice taken away, their cells kept) with
// one goal (the other goals made plain tiles), and the line the solver found for it.
struct SoloPart {
    // Empty when the part has no solution, but possibly also when the search stopped early.
    // `gaveUp` tells the two apart and has to be looked at first.
    std::optional<int> par;
    std::vector<pebblix::SolverMove> line;
    bool gaveUp = false;
};

// `goal` counts goal tiles in the order of level.tiles, from 0, not by their face. The cells of
// the other dice stay as floor, so the lone die may cross them.
SoloPart soloPart(const LevelData& level, std::size_t die, std::size_t goal) {
    LevelData alone = level;
    alone.dice = {level.dice[die]};
    std::size_t seen = 0;
    // `seen` rises only on goal tiles, because the tests before it in the condition cut the
    // evaluation short. With goal 1 of three, the goals see 0, 1 and 2, and only the second keeps
    // its type.
    for (auto& tile : alone.tiles)
        if (tile.type >= TYPE::ONE && tile.type <= TYPE::SIX && seen++ != goal)
            tile.type = TYPE::NORMAL;
    const auto solved = pebblix::solve(alone, checkLimits());
    return {solved.moves, solved.steps, !solved.proven};
}

// Whether playing each die's solo line in full, one die after another in `order`, solves the
// level within `par` moves.
bool soloLinesSolve(const pebblix::Board& board, const std::vector<std::size_t>& order,
                    const std::vector<const SoloPart*>& partOf, int par) {
    pebblix::LandingChain chain(board);
    auto step = pebblix::Rules(board).start();
    if (step.outcome != pebblix::StepOutcome::Rested) return false;
    int moves = 0;
    for (const std::size_t die : order) {
        // A die that was given no goal has no part and no line, so it stays at its start as an
        // obstacle.
        if (!partOf[die]) continue;
        for (const auto& move : partOf[die]->line) {
            // The die index comes from `order`, not from the move: the line was solved on a board
            // with one die, so its own index does not name a die here.
            step = chain.roll(step.state, static_cast<int>(die), move.direction);
            if (step.outcome != pebblix::StepOutcome::Rested) {
                if (!move.refused) return false; // the other dice are in the way
                continue;
            }
            // A roll that was refused when the die was alone but comes to rest here means the
            // other dice changed the course, so the solo line no longer holds. Refused rolls that
            // stay refused are not counted against par.
            if (move.refused) return false;
            if (++moves > par) return false;
            // Tested after each counted move, so the level may be solved before the last line is
            // played out.
            if (step.solved) return true;
        }
    }
    return false;
}

} // namespace

// Compares par with the cheapest total of one-die parts, then replays the solo lines on the full
// board. A level with one die passes at once, since there is nothing to cooperate with.
CheckVerdict checkCooperation(const ReviewedLevel& reviewed) {
    CheckVerdict verdict{DesignCheck::Cooperation, true, ""};
    const LevelData& level = reviewed.level;
    if (level.dice.size() < 2) {
        verdict.figures = "one die";
        return verdict;
    }
    std::size_t goals = 0;
    for (const auto& tile : level.tiles)
        goals += tile.type >= TYPE::ONE && tile.type <= TYPE::SIX ? 1 : 0;
    auto built = pebblix::Board::build(level);
    // Without a goal, or with more goals than dice, the goals cannot be shared out one to a die,
    // so the check passes and says why.
    if (!built.board || goals == 0 || goals > level.dice.size()) {
        verdict.figures = "no goal for each die to take alone";
        return verdict;
    }
    // parts[d][g]: die d alone on goal g.
    std::vector<std::vector<SoloPart>> parts(level.dice.size());
    // All the searches of single parts happen here, dice times goals of them: 3 dice and 2 goals
    // take 6. The loop over assignments then only reads `parts`.
    for (std::size_t d = 0; d < level.dice.size(); ++d)
        for (std::size_t g = 0; g < goals; ++g) {
            parts[d].push_back(soloPart(level, d, g));
            // One unknown part could hide a cheaper sum, so the whole check fails instead of
            // judging by the parts that are known.
            if (parts[d].back().gaveUp) {
                verdict.passed = false;
                verdict.figures = "a one-die part: ? (search gave up)";
                return verdict;
            }
        }
    // Every way of giving each goal its own die; a die given none stays where it is.
    std::vector<std::size_t> dice(level.dice.size());
    // Ascending order matters: std::next_permutation visits all orders only when it starts from
    // the sorted one.
    for (std::size_t d = 0; d < dice.size(); ++d) dice[d] = d;
    std::optional<int> bestSum;
    bool soloLinesInPar = false;
    std::set<std::vector<std::size_t>> assignments;
    do {
        std::vector<std::size_t> goalDie(dice.begin(),
                                         dice.begin() + static_cast<std::ptrdiff_t>(goals));
        // Only the first `goals` entries matter, so different permutations can give the same
        // assignment. With 3 dice and 1 goal, 6 permutations shrink to 3 assignments. `continue`
        // in a do-while still runs the condition, so the next permutation is reached.
        if (!assignments.insert(goalDie).second) continue;
        int sum = 0;
        bool solvable = true;
        std::vector<const SoloPart*> partOf(dice.size(), nullptr);
        for (std::size_t g = 0; g < goals && solvable; ++g) {
            const SoloPart& part = parts[goalDie[g]][g];
            solvable = part.par.has_value();
            if (solvable) sum += *part.par, partOf[goalDie[g]] = &part;
        }
        if (!solvable) continue;
        // Updated before the test below, so assignments dearer than par still count towards the
        // cheapest sum.
        bestSum = bestSum ? std::min(*bestSum, sum) : sum;
        if (sum > reviewed.par || soloLinesInPar) continue;
        std::vector<std::size_t> order = dice;
        do {
            soloLinesInPar =
                soloLinesInPar || soloLinesSolve(*built.board, order, partOf, reviewed.par);
        } while (!soloLinesInPar && std::next_permutation(order.begin(), order.end()));
    } while (std::next_permutation(dice.begin(), dice.end()));

    // Below the sum the dice help each other; above it they stand in each other's way, and the
    // line must make room. Equal, they are two puzzles side by side.
    const bool needEachOther = !bestSum || reviewed.par != *bestSum;
    // Parts of 6 and 8 moves add up to 14: par 14 fails, while par 11 or 17 meets the first
    // condition. So does a level where no assignment can be solved. The second condition is
    // separate, and a successful replay fails the level whatever the sums say.
    verdict.passed = needEachOther && !soloLinesInPar;
    verdict.figures =
        "one-die parts add up to " +
        (bestSum ? std::to_string(*bestSum)
                 : std::string("none (a die cannot do its part alone)")) +
        ", par " + std::to_string(reviewed.par) +
        (soloLinesInPar ? "; one die's solo line, then the other's, solves in par" : "");
    return verdict;
}

// Compares the dice as placed with the dice after the opening has played out. Any move, turn or
// crumbled tile before the player's first roll fails the level unless its note excuses it.
CheckVerdict checkStillStart(const ReviewedLevel& reviewed) {
    CheckVerdict verdict{DesignCheck::StillStart, true, "still"};
    auto built = pebblix::Board::build(reviewed.level);
    if (!built.board) {
        verdict.passed = false;
        verdict.figures = built.error;
        return verdict;
    }
    const pebblix::Board& board = *built.board;
    const auto placed = board.placedState();
    const auto start = pebblix::Rules(board).start();
    std::string moved;
    for (int i = 0; i < board.diceCount(); ++i) {
        const auto& from = placed.dice[static_cast<std::size_t>(i)];
        const auto& to = start.state.dice[static_cast<std::size_t>(i)];
        // A die that only turned is reported too, and then the text names the same cell twice, as
        // in "from 2 3 to 2 3".
        if (from.x != to.x || from.z != to.z || from.orientation != to.orientation) {
            char text[96];
            std::snprintf(text, sizeof text, "%sdie %d goes from %d %d to %d %d",
                          moved.empty() ? "" : ", ", i + 1, from.x, from.z, to.x, to.z);
            moved += text;
        }
    }
    // crumbleBit is negative for a tile without such a bit, so it must be tested before the flag
    // is read.
    for (int tile = 0; tile < board.tileCount(); ++tile)
        if (const int bit = board.crumbleBit(tile); bit >= 0 && start.state.flag(bit))
            moved += (moved.empty() ? "" : ", ") + std::string("the tile at ") +
                     std::to_string(board.tileX(tile)) + " " + std::to_string(board.tileZ(tile)) +
                     " crumbles";
    if (start.outcome != pebblix::StepOutcome::Rested)
        moved += std::string(moved.empty() ? "" : ", ") + "never comes to rest";
    if (moved.empty()) return verdict;
    // The excuse is a plain substring search that minds upper and lower case. It changes only the
    // verdict: the figures still tell what moved.
    const bool excused = reviewed.note.find(designLimits::STILL_START_EXCUSE) != std::string::npos;
    verdict.passed = excused;
    verdict.figures =
        "before the first move " + moved + (excused ? " (the note says it is the idea)" : "");
    return verdict;
}

// Measures one level for checkDepth. An early return leaves `known` unset when the level has no
// par or the count hit its limit, which here is five times that of the other checks.
DepthFigures depthOf(const ReviewedLevel& reviewed) {
    DepthFigures figures;
    figures.par = reviewed.par;
    const LevelStats stats = levelStats(reviewed.level, designLimits::CHECK_STATE_LIMIT * 5);
    if (!stats.par || stats.hitLimit) return figures;
    figures.known = true;
    // Depth is how rare the best lines are among the positions explored, in powers of two: 4096
    // states and 4 best lines give log2(1024) = 10 bits, and twice as many best lines take one bit
    // off. Both floors of 1 keep the logarithm and the division defined.
    figures.firstMoves = stats.optimalFirstMoves;
    figures.hidingBits =
        std::log2(static_cast<double>(std::max<std::size_t>(1, stats.statesExplored)) /
                  std::max(1.0, stats.optimalLines));

    // Forced steps: along the solver's best line, the positions with at most one move other than
    // undoing the last one.
    auto built = pebblix::Board::build(reviewed.level);
    if (!built.board) return figures;
    const pebblix::Board& board = *built.board;
    pebblix::LandingChain chain(board);
    const auto solved = pebblix::solve(board, checkLimits());
    auto state = pebblix::Rules(board).start().state;
    // The position before the last roll that was not refused. It is empty at the first step, so
    // there no roll is discounted as an undo.
    std::optional<pebblix::PuzzleState> before;
    const int dice = board.diceCount();
    for (const auto& move : solved.steps) {
        if (!move.refused) {
            int choices = 0;
            for (int die = 0; die < dice; ++die)
                for (const auto direction : pebblix::ROLL_DIRECTIONS) {
                    const auto step = chain.roll(state, die, direction);
                    if (step.outcome != pebblix::StepOutcome::Rested) continue;
                    // Going straight back is no real choice. The comparison is by sight, because a
                    // die that returns to its place may still carry different hidden flags.
                    if (before && sameSight(step.state, *before, dice)) continue;
                    ++choices;
                }
            // The line's own move is normally among the choices, so a count of one means the
            // player had nothing else to try.
            if (choices <= 1) ++figures.forcedSteps;
        }
        const auto step = chain.roll(state, move.die, move.direction);
        // This has to come before `state` is overwritten. A refused roll leaves `before` alone, so
        // an undo still refers to the last roll that counted.
        if (!move.refused) before = state;
        state = step.state;
    }
    return figures;
}

// Judges one level against fixed limits and against its world, so `world` must hold the figures in
// playing order. An unmeasured level fails.
CheckVerdict checkDepth(const std::vector<DepthFigures>& world, std::size_t index) {
    CheckVerdict verdict{DesignCheck::Depth, true, ""};
    const DepthFigures& d = world[index];
    if (!d.known) {
        verdict.passed = false;
        verdict.figures = "? (search gave up)";
        return verdict;
    }
    char text[160];
    std::snprintf(text, sizeof text, "hides by %.1f bits, %d of %d steps forced, %d first moves",
                  d.hidingBits, d.forcedSteps, d.par, d.firstMoves);
    verdict.figures = text;
    auto fail = [&](const std::string& why) {
        verdict.passed = false;
        verdict.figures += "; " + why;
    };
    if (d.hidingBits < designLimits::MIN_HIDING_BITS) fail("the best lines hide by too little");
    // Integer division puts the middle level of an odd world in the second half: of 5 levels,
    // those at index 2, 3 and 4 are late.
    const bool late = index >= world.size() / 2;
    if (late && d.forcedSteps > designLimits::MAX_LATE_FORCED_SHARE * d.par)
        fail("a long forced walk in the world's second half");
    // Only the last level is held against the others, and a world of one level is exempt. A tie is
    // allowed, unmeasured levels are passed over, and the first deeper level found is the one
    // reported.
    if (index + 1 == world.size() && world.size() > 1) {
        for (std::size_t i = 0; i + 1 < world.size(); ++i)
            if (world[i].known && world[i].hidingBits > d.hidingBits) {
                // The buffer can be used again because the figures already hold their own copy of
                // the earlier text.
                std::snprintf(text, sizeof text,
                              "the world's last level is not its deepest (level %zu of it "
                              "hides by %.1f)",
                              i + 1, world[i].hidingBits);
                fail(text);
                break;
            }
    }
    return verdict;
}

namespace {

// A board as cells of kinds: plain tiles and goals alike, each special kind its own; blank
// cells are holes.
using Shape = std::map<std::pair<int, int>, int>;

Shape shapeOf(const LevelData& level) {
    Shape shape;
    for (const auto& tile : level.tiles) {
        if (tile.type == TYPE::BLANK) continue;
        const bool plain =
            tile.type == TYPE::NORMAL || (tile.type >= TYPE::ONE && tile.type <= TYPE::SIX);
        // Goals are stored as plain tiles, so moving the goals about does not make a copied board
        // look new.
        shape[{tile.x, tile.z}] =
            plain ? static_cast<int>(TYPE::NORMAL) : static_cast<int>(tile.type);
    }
    return shape;
}

// Turn or mirror `symmetry` (0 to 7) of a shape, moved so its smallest x and z are 0.
Shape turned(const Shape& shape, int symmetry) {
    std::vector<std::pair<std::pair<int, int>, int>> cells;
    int minX = 1 << 20, minZ = 1 << 20;
    for (const auto& [cell, kind] : shape) {
        int x = cell.first, z = cell.second;
        // Bit 4 mirrors, and the two low bits count quarter turns made after it. Symmetry 2 takes
        // (2, 1) to (-1, 2) and then to (-2, -1). The pair copies both values before x is
        // assigned, so z is computed from the old x.
        if (symmetry & 4) x = -x;
        for (int q = 0; q < (symmetry & 3); ++q) std::tie(x, z) = std::pair{-z, x};
        cells.push_back({{x, z}, kind});
        minX = std::min(minX, x), minZ = std::min(minZ, z);
    }
    Shape out;
    for (auto& [cell, kind] : cells) out[{cell.first - minX, cell.second - minZ}] = kind;
    return out;
}

} // namespace

// The result runs from 0 to 1: the best share of equal cells over all eight turns and mirrors of
// `b` and a range of small shifts. An empty board gives 0, which also keeps the divisor below
// above zero.
double likeness(const LevelData& a, const LevelData& b) {
    const Shape first = turned(shapeOf(a), 0);
    const Shape plainB = shapeOf(b);
    if (first.empty() || plainB.empty()) return 0;
    double bestShare = 0;
    for (int symmetry = 0; symmetry < 8; ++symmetry) {
        const Shape second = turned(plainB, symmetry);
        // Turned shapes are aligned at their smallest x and z, so one extra row or column would
        // push two equal boards out of step. The shifts make up for that.
        for (int dx = -designLimits::LIKENESS_SHIFT; dx <= designLimits::LIKENESS_SHIFT; ++dx)
            for (int dz = -designLimits::LIKENESS_SHIFT; dz <= designLimits::LIKENESS_SHIFT; ++dz) {
                int matching = 0, overlap = 0;
                for (const auto& [cell, kind] : second) {
                    auto it = first.find({cell.first + dx, cell.second + dz});
                    if (it == first.end()) continue;
                    ++overlap;
                    if (it->second == kind) ++matching;
                }
                // Cells in either shape, with shared ones counted once. Boards of 20 and 22 cells
                // that overlap on 18 have 24, and 15 equal kinds among them score 15 / 24 = 0.625.
                // Extra cells on either side therefore lower the score.
                const std::size_t either =
                    first.size() + second.size() - static_cast<std::size_t>(overlap);
                bestShare = std::max(bestShare,
                                     static_cast<double>(matching) / static_cast<double>(either));
            }
    }
    return bestShare;
}

// Compares one level with all the others in two separate ways, by board and by name, and either
// can fail it.
CheckVerdict checkLikeness(const std::vector<ReviewedLevel>& levels, std::size_t index) {
    CheckVerdict verdict{DesignCheck::Likeness, true, ""};
    const ReviewedLevel& self = levels[index];
    double closest = 0;
    std::size_t closestIndex = index;
    // Ignores case and outer spaces, so "Ice Cave " equals "ice cave"; inner spaces still count.
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF.
    auto folded = [](std::string name) {
        for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const auto start = name.find_first_not_of(' ');
        const auto end = name.find_last_not_of(' ');
        return start == std::string::npos ? std::string() : name.substr(start, end - start + 1);
    };
    std::string sameName;
    auto cells = [](const LevelData& level) {
        return static_cast<std::size_t>(
            std::count_if(level.tiles.begin(), level.tiles.end(),
                          [](const auto& t) { return t.type != TYPE::BLANK; }));
    };
    // Tiny boards resemble each other by chance, so a pair with a small board on either side
    // scores 0. Names are still compared.
    const bool small = cells(self.level) < designLimits::LIKENESS_MIN_CELLS;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (i == index) continue;
        const double share = small || cells(levels[i].level) < designLimits::LIKENESS_MIN_CELLS
                                 ? 0
                                 : likeness(self.level, levels[i].level);
        // The strict test keeps the earliest of equal scores. It also leaves closestIndex at the
        // level itself when nothing matches, which is printed as "none".
        if (share > closest) closest = share, closestIndex = i;
        // Levels without a name never clash with each other.
        if (!folded(self.level.levelName).empty() &&
            folded(self.level.levelName) == folded(levels[i].level.levelName))
            sameName += (sameName.empty() ? "" : ", ") + levels[i].name;
    }
    char text[160];
    std::snprintf(text, sizeof text, "most like %s (%.0f%% of cells)",
                  closestIndex == index ? "none" : levels[closestIndex].name.c_str(),
                  100 * closest);
    // The 12 in this text is written by hand and does not follow LIKENESS_MIN_CELLS, so the two
    // must be changed together.
    verdict.figures =
        small ? std::string("a first step of fewer than 12 cells") : std::string(text);
    if (closest > designLimits::MAX_LIKENESS) {
        verdict.passed = false;
        verdict.figures += "; a near-copy";
    }
    if (!sameName.empty()) {
        verdict.passed = false;
        verdict.figures += "; its name '" + self.level.levelName + "' is also on " + sameName;
    }
    return verdict;
}

} // namespace pebblix::design
