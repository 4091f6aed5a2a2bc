// Breadth-first search with free edges for refused requests (a 0-1 search on a deque).
#include "solver/Solver.h"

#include "solver/BlockVector.h"
#include "solver/Hint.h"
#include "solver/HugePageAllocator.h"
#include "solver/LandingChain.h"
#include "solver/Rules.h"
#include "solver/StateCanonicalizer.h"
#include "solver/StateCodec.h"
#include "solver/StateSet.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

namespace pebblix {

namespace {

constexpr std::uint32_t NO_PARENT = 0xFFFFFFFFU;

// What the search keeps of each state besides its key: the state it was reached from, and in
// two bytes the move that reached it, whether it has been expanded, and its distance in
// counted moves.
struct Nodes {
    BlockVector<std::uint32_t> parents;
    BlockVector<std::uint16_t> steps;

    static constexpr int MAX_DISTANCE = 511;

    void add(std::uint32_t parent, const SolverMove& move, int distance) {
        *parents.append() = parent;
        *steps.append() = packed(move, distance);
    }
    // A shorter way to a state not yet expanded.
    void set(std::uint32_t index, std::uint32_t parent, const SolverMove& move, int distance) {
        parents[index] = parent;
        steps[index] = packed(move, distance);
    }
    std::uint32_t parent(std::uint32_t index) const { return parents[index]; }
    int distance(std::uint32_t index) const { return steps[index] >> 7U; }
    bool expanded(std::uint32_t index) const { return (steps[index] & EXPANDED) != 0; }
    void markExpanded(std::uint32_t index) { steps[index] |= EXPANDED; }
    SolverMove move(std::uint32_t index) const {
        const unsigned bits = steps[index];
        return {static_cast<int>(bits & 7U), static_cast<Direction>(((bits >> 3U) & 3U) + 1),
                ((bits >> 5U) & 1U) != 0};
    }
    std::size_t size() const { return parents.size(); }
    std::size_t bytes() const { return parents.bytes() + steps.bytes(); }

private:
    static constexpr std::uint16_t EXPANDED = 1U << 6U;
    static std::uint16_t packed(const SolverMove& move, int distance) {
        const unsigned direction = static_cast<unsigned>(move.direction) - 1;
        return static_cast<std::uint16_t>(static_cast<unsigned>(move.die) | (direction << 3U) |
                                          (move.refused ? 1U << 5U : 0U) |
                                          (static_cast<unsigned>(distance) << 7U));
    }
};

// One move out of the state being expanded, waiting for its lookup.
struct Successor {
    SolverMove move;
    bool solved = false;
    std::uint64_t hash = 0;
};

constexpr std::size_t MAX_SUCCESSORS = MAX_DICE * ROLL_DIRECTIONS.size();

// The moves out of one expanded state, waiting for their lookups.
struct Expansion {
    std::uint32_t from = 0;
    int distance = 0;
    int count = 0;
    bool refused = false; // one of the moves is a refused request
    std::array<Successor, MAX_SUCCESSORS> successors{};
    std::vector<std::uint64_t> keys;
};

std::vector<SolverMove> pathTo(const Nodes& nodes, std::uint32_t index) {
    std::vector<SolverMove> path;
    for (; nodes.parent(index) != NO_PARENT; index = nodes.parent(index)) {
        path.push_back(nodes.move(index));
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// The search numbers dice by their slots in canonical states; the player needs file numbers.
// Replaying the moves from the start with every field kept gives them, and checks that the
// line plays as the search saw it.
bool toFileDice(const Board& board, const StateCanonicalizer& canonicalizer,
                const PuzzleState& from, std::vector<SolverMove>& steps) {
    LandingChain chain(board);
    PuzzleState state = from;
    bool solved = false;
    for (SolverMove& step : steps) {
        step.die = canonicalizer.slotsOf(state)[static_cast<std::size_t>(step.die)];
        const StepOutcome outcome = chain.play(state, step.die, step.direction);
        const bool refused = outcome == StepOutcome::Refused;
        if (outcome == StepOutcome::NeverRests || outcome == StepOutcome::Collides ||
            refused != step.refused)
            return false;
        state = chain.state();
        solved = !refused && chain.solved();
    }
    return solved || steps.empty();
}

bool goalsMet(const Board& board, const PuzzleState& state) {
    const auto& mask = board.goalMask();
    for (int w = 0; w < board.flagWords(); ++w) {
        const auto word = static_cast<std::size_t>(w);
        if ((state.flags[word] & mask[word]) != mask[word]) return false;
    }
    return true;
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
    const StepResult start = Rules(board).start();
    if (start.outcome == StepOutcome::NeverRests || start.outcome == StepOutcome::Collides) {
        SolveResult result;
        result.error = start.outcome == StepOutcome::NeverRests
                           ? "the dice never come to rest after the intro"
                           : "two dice come to rest on one cell after the intro";
        return result;
    }
    if (start.solved) {
        // A level solved by its intro stays solved, whatever its goal flags say now.
        SolveResult result;
        result.proven = true;
        finishWith(result, {}, board.diceCount());
        return result;
    }
    return solveFrom(board, start.state, limits);
}

SolveResult solveFrom(const Board& board, const PuzzleState& from, const SolveLimits& limits,
                      const SearchControl& control) {
    SolveResult result;
    if (goalsMet(board, from)) {
        result.proven = true;
        finishWith(result, {}, board.diceCount());
        return result;
    }
    const auto began = std::chrono::steady_clock::now();
    LandingChain chain(board);
    LoneMoveTable loneMoves(board, from);
    chain.rememberLoneMoves(loneMoves);
    const StateCanonicalizer canonicalizer(board, limits.canonicalStates);
    const StateCodec codec(board, canonicalizer, from);
    StateSet seen(codec.keyBits());
    std::vector<std::uint64_t> key(static_cast<std::size_t>(codec.keyWords()));
    std::vector<std::uint64_t> originKey(key.size());
    const auto keyWords = static_cast<std::size_t>(codec.keyWords());
    // Lookups run two expansions behind the moves: while one state's moves are played, the
    // slots of the previous state's successors and the keys of the one before arrive.
    std::array<Expansion, 3> pipeline;
    for (Expansion& expansion : pipeline) expansion.keys.resize(MAX_SUCCESSORS * keyWords);
    std::size_t oldest = 0;
    std::size_t pending = 0;
    Nodes nodes;
    // States to expand, nearest first. A move that costs one never finds a shorter way to a
    // state seen before, so what it reaches joins in the order states are numbered: the back
    // of the queue is a cursor over state numbers. Only states reached by free moves are queued, on a stack in
    // front of it; one reached again more cheaply is passed over once it has been expanded.
    std::vector<std::uint32_t> freeReached;
    std::uint32_t nextByNumber = 0;
    std::size_t longestQueue = 0;
    const int maxMoves = std::min(limits.maxMoves, Nodes::MAX_DISTANCE);
    const std::size_t maxStates = std::min(limits.maxStates, StateSet::MAX_STATES);
    const auto measure = [&] {
        result.statesStored = seen.size();
        result.bytesHeld = seen.bytes() + nodes.bytes() + longestQueue * sizeof(std::uint32_t) +
                           loneMoves.bytes();
    };
    const auto stop = [&](SearchStop why) {
        result.stoppedBy = why;
        result.hitLimit = true;
        measure();
        return result;
    };

    PuzzleState canonical = from;
    canonicalizer.apply(canonical);
    codec.pack(canonical, key.data());
    seen.insert(key.data());
    nodes.add(NO_PARENT, {}, 0);
    bool cutAtMaxMoves = false;
    // Refused requests that change the state cost nothing; without them every move costs one
    // and a state seen before was never seen further away than now.
    std::array<bool, MAX_DICE> refusalMatters{};
    for (int die = 0; die < board.diceCount(); ++die)
        refusalMatters[static_cast<std::size_t>(die)] =
            limits.useRefusedRolls && canonicalizer.keepsInitialMove(die);

    const auto hint = [&](const Expansion& expansion) {
        for (int i = 0; i < expansion.count; ++i) {
            const std::uint32_t likely =
                seen.likelyIndex(expansion.successors[static_cast<std::size_t>(i)].hash);
            if (likely != StateSet::NONE && likely < nodes.size()) {
                seen.prefetchKey(likely);
                if (expansion.successors[static_cast<std::size_t>(i)].move.refused)
                    __builtin_prefetch(nodes.steps.at(likely));
            }
        }
    };
    // Stores the oldest pending expansion's successors in the order of its moves; true when
    // the search ends there.
    const auto lookUpOldest = [&]() -> bool {
        const Expansion& expansion = pipeline[oldest];
        oldest = (oldest + 1) % pipeline.size();
        --pending;
        for (int i = 0; i < expansion.count; ++i) {
            const Successor& successor = expansion.successors[static_cast<std::size_t>(i)];
            const SolverMove& move = successor.move;
            const std::uint64_t* successorKey =
                expansion.keys.data() + static_cast<std::size_t>(i) * keyWords;
            if (successor.solved) {
                std::vector<SolverMove> steps = pathTo(nodes, expansion.from);
                steps.push_back(move);
                measure();
                if (!toFileDice(board, canonicalizer, from, steps)) {
                    result.error = "the line found does not replay to solved";
                } else {
                    result.proven = true;
                    finishWith(result, std::move(steps), board.diceCount());
                }
                return true;
            }
            const int cost = expansion.distance + (move.refused ? 0 : 1);
            const auto [next, added] = seen.insert(successorKey, successor.hash);
            if (added) {
                nodes.add(expansion.from, move, cost);
            } else if (move.refused && cost < nodes.distance(next)) {
                // Only a free move can find a shorter way: every state stored so far was
                // stored by an expansion no further than this one, at most one move on.
                nodes.set(next, expansion.from, move, cost);
            } else {
                continue;
            }
            if (move.refused) {
                freeReached.push_back(next);
                longestQueue = std::max(longestQueue, freeReached.size());
            }
            if (seen.size() >= maxStates) {
                stop(SearchStop::MaxStates);
                return true;
            }
        }
        return false;
    };
    // The expansions still pending when the search ends were never made, as far as the
    // counts go.
    const auto endAtOldest = [&]() -> bool {
        const bool ended = lookUpOldest();
        if (ended) result.statesExplored -= pending;
        return ended;
    };
    const auto anyPendingRefused = [&] {
        for (std::size_t k = 0; k < pending; ++k) {
            if (pipeline[(oldest + k) % pipeline.size()].refused) return true;
        }
        return false;
    };

    for (;;) {
        // A refused move may queue a state in front or shorten a way to one, so the next
        // state to expand is chosen only once those are stored; a cursor that has caught up
        // with the states stored waits for the pending ones.
        if (anyPendingRefused()) {
            while (pending > 0) {
                if (endAtOldest()) return result;
            }
        }
        while (freeReached.empty() && nextByNumber >= nodes.size() && pending > 0) {
            if (endAtOldest()) return result;
        }
        if (freeReached.empty() && nextByNumber >= nodes.size()) break;
        std::uint32_t index = 0;
        if (freeReached.empty()) {
            index = nextByNumber++;
        } else {
            index = freeReached.back();
            freeReached.pop_back();
        }
        if (nodes.expanded(index)) continue; // reached more cheaply since, and expanded then
        nodes.markExpanded(index);
        const int distance = nodes.distance(index);
        if (distance >= maxMoves) {
            cutAtMaxMoves = true;
            continue;
        }
        // Successors are packed from this key.
        seen.key(index, originKey.data());
        const PuzzleState state = codec.unpack(originKey.data());
        chain.setOrigin(state);
        // Every few thousand states: the clock, the caller's flag, the progress counter.
        if ((++result.statesExplored & 0xFFFU) == 0) {
            result.statesStored = seen.size();
            if (control.progress) control.progress->store(seen.size(), std::memory_order_relaxed);
            const bool cancelled =
                control.cancel && control.cancel->load(std::memory_order_relaxed);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            if (cancelled || seconds >= limits.maxSeconds) {
                result.statesExplored -= pending;
                return stop(cancelled ? SearchStop::Cancelled : SearchStop::MaxSeconds);
            }
        }

        // Play every move first and ask for their slots; they are looked up later, in the
        // order of the moves, so states are numbered as if each was looked up at once.
        Expansion& expansion = pipeline[(oldest + pending) % pipeline.size()];
        ++pending;
        expansion.from = index;
        expansion.distance = distance;
        expansion.refused = false;
        int count = 0;
        for (int die = 0;
             die < board.diceCount() &&
             (count == 0 || !expansion.successors[static_cast<std::size_t>(count - 1)].solved);
             ++die) {
            // A refused request only clears the die's `initialMove`: when that was clear
            // already, or is never read again, it leads back to this very state, and every
            // refusal after the die's first leads where the first did.
            bool refusalChangesNothing =
                !refusalMatters[static_cast<std::size_t>(die)] ||
                !state.dice[static_cast<std::size_t>(die)].initialMove;
            for (const Direction direction : ROLL_DIRECTIONS) {
                const StepOutcome outcome = chain.playFromOrigin(die, direction);
                if (outcome == StepOutcome::NeverRests || outcome == StepOutcome::Collides)
                    continue;
                const bool refused = outcome == StepOutcome::Refused;
                if (refused && refusalChangesNothing) continue;
                const bool solved = !refused && chain.solved();
                Successor& successor = expansion.successors[static_cast<std::size_t>(count)];
                std::uint64_t* successorKey =
                    expansion.keys.data() + static_cast<std::size_t>(count) * keyWords;
                // The codec leaves out the cleared fields and orders swapping dice itself.
                codec.packChanged(chain.state(), chain.changedDice(), originKey.data(),
                                  successorKey);
                successor = {{die, direction, refused}, solved, seen.hash(successorKey)};
                seen.prefetchSlot(successor.hash);
                expansion.refused = expansion.refused || refused;
                refusalChangesNothing = refusalChangesNothing || refused;
                ++count;
                if (solved) break; // the search ends there; later moves never count
            }
        }
        expansion.count = count;
        if (pending >= 2) hint(pipeline[(oldest + pending - 2) % pipeline.size()]);
        if (pending == pipeline.size() && endAtOldest()) return result;
    }
    measure();
    if (cutAtMaxMoves) return stop(SearchStop::MaxMoves);
    result.proven = true; // every state reachable from the start was searched
    return result;
}

std::string describeStop(SearchStop stop, const SolveLimits& limits) {
    switch (stop) {
    case SearchStop::MaxStates:
        return "the state limit (--max-states " + std::to_string(limits.maxStates) + ")";
    case SearchStop::MaxSeconds: {
        std::string seconds = std::to_string(limits.maxSeconds);
        seconds.erase(seconds.find_last_not_of('0') + 1);
        if (!seconds.empty() && seconds.back() == '.') seconds.pop_back();
        return "the time limit (--max-seconds " + seconds + ")";
    }
    case SearchStop::MaxMoves:
        return "the depth limit of " + std::to_string(limits.maxMoves) + " moves";
    case SearchStop::Cancelled:
        return "a cancel request";
    case SearchStop::None:
        break;
    }
    return "nothing";
}

std::vector<std::string> playTokens(const std::vector<SolverMove>& steps, int diceCount,
                                    int selected) {
    std::vector<std::string> tokens;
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
