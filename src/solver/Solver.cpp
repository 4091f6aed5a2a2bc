// Breadth-first search with free edges for refused requests (a 0-1 search on a deque).
#include "solver/Solver.h"

#include "solver/HugePageAllocator.h"
#include "solver/LandingChain.h"
#include "solver/Rules.h"
#include "solver/StateCanonicalizer.h"
#include "solver/StateCodec.h"
#include "solver/StateSet.h"

#include <algorithm>
#include <array>
#include <deque>

namespace pebblix {

namespace {

constexpr std::uint32_t NO_PARENT = 0xFFFFFFFFU;

struct Node {
    std::uint32_t parent = NO_PARENT;
    SolverMove move;
    int distance = 0;
};

// One move out of the state being expanded, waiting for its lookup.
struct Successor {
    SolverMove move;
    bool solved = false;
    std::uint64_t hash = 0;
};

using Nodes = std::vector<Node, HugePageAllocator<Node>>;

std::vector<SolverMove> pathTo(const Nodes& nodes, std::uint32_t index) {
    std::vector<SolverMove> path;
    for (; nodes[index].parent != NO_PARENT; index = nodes[index].parent) {
        path.push_back(nodes[index].move);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// The search numbers dice by their slots in canonical states; the player needs file numbers.
// Replaying the moves from the start with every field kept gives them, and checks that the
// line plays as the search saw it.
bool toFileDice(const Board& board, const StateCanonicalizer& canonicalizer,
                std::vector<SolverMove>& steps) {
    const Rules rules(board);
    StepResult rest = rules.start();
    for (SolverMove& step : steps) {
        step.die = canonicalizer.slotsOf(rest.state)[static_cast<std::size_t>(step.die)];
        rest = rules.roll(rest.state, step.die, step.direction);
        const bool refused = rest.outcome == StepOutcome::Refused;
        if (rest.outcome == StepOutcome::NeverRests || refused != step.refused) return false;
    }
    return rest.solved || steps.empty();
}

void finishWith(SolveResult& result, std::vector<SolverMove> steps, int diceCount) {
    result.moves = static_cast<int>(
        std::count_if(steps.begin(), steps.end(), [](const SolverMove& m) { return !m.refused; }));
    result.moveList = playTokens(steps, diceCount);
    result.steps = std::move(steps);
}

} // namespace

SolveResult solve(const LevelData& level, const SolveLimits& limits) {
    BoardBuildResult built = Board::build(level);
    if (!built.board) {
        SolveResult result;
        result.error = built.error;
        return result;
    }
    return solve(*built.board, limits);
}

SolveResult solve(const Board& board, const SolveLimits& limits) {
    SolveResult result;
    const Rules rules(board);
    const StepResult start = rules.start();
    if (start.outcome == StepOutcome::NeverRests) {
        result.error = "the dice never come to rest after the intro";
        return result;
    }
    if (start.solved) {
        finishWith(result, {}, board.diceCount());
        return result;
    }

    LandingChain chain(board);
    const StateCanonicalizer canonicalizer(board, limits.canonicalStates);
    const StateCodec codec(board);
    StateSet seen(codec.keyWords());
    std::vector<std::uint64_t> key(static_cast<std::size_t>(codec.keyWords()));
    const auto keyWords = static_cast<std::size_t>(codec.keyWords());
    std::array<Successor, MAX_DICE * ROLL_DIRECTIONS.size()> batch{};
    std::vector<std::uint64_t> batchKeys(batch.size() * keyWords);
    const auto keyOf = [&](int i) {
        return batchKeys.data() + static_cast<std::size_t>(i) * keyWords;
    };
    Nodes nodes;
    std::deque<std::pair<std::uint32_t, int>> queue;

    PuzzleState canonical = start.state;
    canonicalizer.apply(canonical);
    codec.pack(canonical, key.data());
    seen.insert(key.data());
    nodes.push_back({});
    queue.emplace_back(0, 0);

    while (!queue.empty()) {
        const auto [index, distance] = queue.front();
        queue.pop_front();
        if (distance != nodes[index].distance) continue; // reached more cheaply since
        if (distance >= limits.maxMoves) {
            result.hitLimit = true;
            continue;
        }
        const PuzzleState state = codec.unpack(seen.key(index));
        ++result.statesExplored;

        // Play every move first, then look the results up in order: the lookups' memory
        // fetches are started together and the order of insertion stays that of the moves.
        int count = 0;
        for (int die = 0; die < board.diceCount() && (count == 0 || !batch[count - 1].solved);
             ++die) {
            for (const Direction direction : ROLL_DIRECTIONS) {
                const StepOutcome outcome = chain.play(state, die, direction);
                if (outcome == StepOutcome::NeverRests) continue;
                const bool refused = outcome == StepOutcome::Refused;
                if (refused && !limits.useRefusedRolls) continue;
                const bool solved = !refused && chain.solved();
                Successor& successor = batch[static_cast<std::size_t>(count)];
                std::uint64_t* successorKey = keyOf(count);
                canonical = chain.state();
                canonicalizer.apply(canonical);
                codec.pack(canonical, successorKey);
                successor = {{die, direction, refused}, solved, seen.hash(successorKey)};
                seen.prefetchSlot(successor.hash);
                ++count;
                if (solved) break; // the search ends there; later moves never count
            }
        }
        for (int i = 0; i < count; ++i) {
            const std::uint32_t likely = seen.likelyIndex(batch[static_cast<std::size_t>(i)].hash);
            if (likely != StateSet::NONE && likely < nodes.size()) {
                seen.prefetchKey(likely);
                __builtin_prefetch(&nodes[likely]);
            }
        }
        for (int i = 0; i < count; ++i) {
            const Successor& successor = batch[static_cast<std::size_t>(i)];
            const SolverMove& move = successor.move;
            if (successor.solved) {
                std::vector<SolverMove> steps = pathTo(nodes, index);
                steps.push_back(move);
                if (!toFileDice(board, canonicalizer, steps)) {
                    result.error = "the line found does not replay to solved";
                    return result;
                }
                finishWith(result, std::move(steps), board.diceCount());
                result.statesStored = seen.size();
                return result;
            }
            const int cost = distance + (move.refused ? 0 : 1);
            const auto [next, added] = seen.insert(keyOf(i), successor.hash);
            if (added) {
                nodes.push_back({index, move, cost});
            } else if (cost < nodes[next].distance) {
                nodes[next] = {index, move, cost};
            } else {
                continue;
            }
            if (move.refused) {
                queue.emplace_front(next, cost);
            } else {
                queue.emplace_back(next, cost);
            }
            if (seen.size() >= limits.maxStates) {
                result.hitLimit = true;
                result.statesStored = seen.size();
                return result;
            }
        }
    }
    result.statesStored = seen.size();
    return result;
}

std::vector<std::string> playTokens(const std::vector<SolverMove>& steps, int diceCount) {
    std::vector<std::string> tokens;
    int selected = 0;
    for (const SolverMove& step : steps) {
        for (; selected != step.die; selected = (selected + 1) % diceCount)
            tokens.emplace_back("tab");
        switch (step.direction) {
        case Direction::FORWARD:
            tokens.emplace_back("f");
            break;
        case Direction::BACKWARD:
            tokens.emplace_back("b");
            break;
        case Direction::LEFT:
            tokens.emplace_back("l");
            break;
        case Direction::RIGHT:
            tokens.emplace_back("r");
            break;
        case Direction::NONE:
            break;
        }
    }
    return tokens;
}

} // namespace pebblix
