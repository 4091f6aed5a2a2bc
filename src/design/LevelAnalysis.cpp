// Plain counterparts of a level's special kinds, and the count of its best lines.
#include "LevelAnalysis.h"

#include "leveldata/LevelVocabulary.h"
#include "solver/Board.h"
#include "solver/LandingChain.h"
#include "solver/Rules.h"
#include "solver/Solver.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace pebblix::design {

using pebblix::DiceType;
using pebblix::TYPE;

namespace {

// Kinds not listed here, plain ICE and BLANK among them, fall through to NORMAL. A kind that
// should keep some surface underneath when made plain needs its own case.
TYPE plainTile(TYPE type) {
    switch (type) {
    case TYPE::ICE_UP:
    case TYPE::ICE_DOWN:
    case TYPE::ICE_LEFT:
    case TYPE::ICE_RIGHT:
        return TYPE::ICE;
    default:
        return TYPE::NORMAL;
    }
}

// The range test takes in whatever lies strictly between NORMAL and TILE_TYPE_COUNT, so a kind
// added there gets a variant without a change here.
bool isSpecialTile(TYPE type) {
    return type == TYPE::BLANK || (type > TYPE::NORMAL && type < pebblix::TILE_TYPE_COUNT);
}

} // namespace

std::vector<PlainVariant> plainVariants(const pebblix::LevelData& level) {
    std::vector<PlainVariant> variants;
    // Looping over kinds rather than placements gives one variant per kind, however many tiles use
    // it, in the order of the enum's values.
    for (int t = 0; t < pebblix::TILE_TYPE_COUNT; ++t) {
        const auto type = static_cast<TYPE>(t);
        if (!isSpecialTile(type)) continue;
        if (std::none_of(level.tiles.begin(), level.tiles.end(),
                         [&](const pebblix::TilePlacement& p) { return p.type == type; }))
            continue;
        // Each variant starts from a fresh copy of the whole level, so the other special kinds
        // stay in place. A level with ICE and ICE_UP gives two variants: one turns ICE into NORMAL
        // and keeps the arrows, the other turns ICE_UP into ICE.
        PlainVariant variant{std::string(pebblix::LevelVocabulary::tileToken(type)), level};
        for (auto& tile : variant.level.tiles)
            if (tile.type == type) tile.type = plainTile(type);
        variants.push_back(std::move(variant));
    }
    for (int k = 1; k < pebblix::DICE_TYPE_COUNT; ++k) {
        const auto kind = static_cast<DiceType>(k);
        if (std::none_of(level.dice.begin(), level.dice.end(),
                         [&](const pebblix::DiePlacement& d) { return d.kind == kind; }))
            continue;
        PlainVariant variant{std::string(pebblix::LevelVocabulary::diceName(kind)), level};
        for (auto& die : variant.level.dice)
            if (die.kind == kind) die.kind = DiceType::Normal;
        variants.push_back(std::move(variant));
    }
    return variants;
}

namespace {

// The parts of a resting state that belong to this board, as a hashable key.
std::string stateKey(const pebblix::PuzzleState& state, int dice, int flagWords) {
    std::string key;
    // Five bytes a die and eight a flag word: 3 dice and 2 words make 31 bytes. The length is
    // fixed for a board, so the key needs no separators.
    key.reserve(static_cast<std::size_t>(dice) * 5 + static_cast<std::size_t>(flagWords) * 8);
    for (int i = 0; i < dice; ++i) {
        const auto& d = state.dice[static_cast<std::size_t>(i)];
        // Each field is narrowed to one byte, so its values must fit in one, or two different
        // states would share a key.
        key += static_cast<char>(d.x);
        key += static_cast<char>(d.z);
        key += static_cast<char>(d.orientation);
        key += static_cast<char>(d.direction);
        // The first-move mark is part of the key, because two boards that look alike but differ in
        // it are different states to the search.
        key += static_cast<char>(d.initialMove);
    }
    for (int w = 0; w < flagWords; ++w) {
        char bytes[8];
        std::memcpy(bytes, &state.flags[static_cast<std::size_t>(w)], 8);
        key.append(bytes, 8);
    }
    return key;
}

struct Reached {
    pebblix::PuzzleState state;
    double lines = 0;             // best lines reaching this state at this depth
    // The bit is die * 4 + direction, so 64 bits have room for 16 dice.
    std::uint64_t firstMoves = 0; // which first moves begin them, one bit per die and direction
};

} // namespace

// Two searches run in turn: the solver proves the par, then a search of its own counts the lines
// of that length. `maxStates` bounds each of them separately.
LevelStats levelStats(const pebblix::LevelData& level, std::size_t maxStates) {
    LevelStats stats;
    pebblix::SolveLimits limits;
    limits.maxStates = maxStates;
    const pebblix::SolveResult solved = pebblix::solve(level, limits);
    stats.par = solved.moves;
    stats.statesExplored = solved.statesExplored;
    stats.hitLimit = solved.hitLimit;
    // Without a solution the count stays 0. A level solved at the start has one best line, the
    // empty one, and no first move.
    if (!solved.moves || *solved.moves == 0) {
        stats.optimalLines = solved.moves ? 1 : 0;
        return stats;
    }
    auto built = pebblix::Board::build(level);
    if (!built.board) return stats;
    const pebblix::Board& board = *built.board;
    const pebblix::Rules rules(board);
    pebblix::LandingChain chain(board);
    const int dice = board.diceCount();
    const int words = board.flagWords();

    // Breadth first over counted moves only, layer by layer, adding up the lines into each state.
    std::unordered_map<std::string, bool> seen;
    std::vector<Reached> layer{{rules.start().state, 1, 0}};
    seen.emplace(stateKey(layer[0].state, dice, words), true);
    double solvedLines = 0;
    std::uint64_t solvedFirst = 0;
    // The test on solvedLines comes between layers, so the layer that first solves the level is
    // still finished and its other solving rolls are counted.
    for (int depth = 0; depth < *solved.moves && solvedLines == 0 && !layer.empty(); ++depth) {
        std::unordered_map<std::string, std::size_t> next;
        std::vector<Reached> nextLayer;
        for (const Reached& from : layer) {
            for (int die = 0; die < dice; ++die) {
                for (int d = 0; d < 4; ++d) {
                    const pebblix::StepResult step = chain.roll(
                        from.state, die, pebblix::ROLL_DIRECTIONS[static_cast<std::size_t>(d)]);
                    if (step.outcome != pebblix::StepOutcome::Rested) continue;
                    // Only the first layer sets a bit; deeper states inherit theirs. Die 2 rolled
                    // in direction 3 sets bit 11.
                    const std::uint64_t first =
                        depth == 0 ? (std::uint64_t{1} << (die * 4 + d)) : from.firstMoves;
                    if (step.solved) {
                        // Every line into `from` becomes a solved line through this roll, so a
                        // state reached by 3 lines adds 3. The solved state is not stored, since a
                        // best line ends there.
                        solvedLines += from.lines;
                        solvedFirst |= first;
                        continue;
                    }
                    std::string key = stateKey(step.state, dice, words);
                    // A key that is in both `seen` and `next` was reached earlier in this same
                    // layer, so the two are merged: 3 lines and then 2 more leave one entry with
                    // 5. A key in `seen` alone marks a detour, which no shortest line contains.
                    if (seen.count(key)) {
                        auto it = next.find(key);
                        if (it == next.end()) continue; // reached at a smaller depth
                        Reached& r = nextLayer[it->second];
                        r.lines += from.lines;
                        r.firstMoves |= first;
                        continue;
                    }
                    seen.emplace(key, true);
                    // The size is read before the push, so it is the index of the entry about to
                    // be added. An index stays valid when the vector grows; a pointer would not.
                    next.emplace(std::move(key), nextLayer.size());
                    nextLayer.push_back({step.state, from.lines, first});
                }
            }
            if (seen.size() > maxStates) {
                // The par stays set here while the line counts are still 0, so look at hitLimit
                // before using them.
                stats.hitLimit = true;
                return stats;
            }
        }
        layer = std::move(nextLayer);
    }
    if (solvedLines == 0) {
        // The par needs a refused request (it clears a die's first-move mark); count that line.
        stats.linesNeedRefusedRolls = true;
        stats.optimalLines = 1;
        stats.optimalFirstMoves = 1;
        return stats;
    }
    stats.optimalLines = solvedLines;
    stats.optimalFirstMoves = __builtin_popcountll(solvedFirst);
    return stats;
}

} // namespace pebblix::design
