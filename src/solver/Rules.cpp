// Entry points of the rules and the readable view of a resting state.
#include "solver/Rules.h"

#include "solver/LandingChain.h"
#include "solver/OrientationTable.h"

namespace pebblix {

// Steps states through a LandingChain built anew for each call, so no call depends on an earlier
// one. A resting state can then be unpacked by describe() into a view with plain coordinates,
// faces and tile flags, which text() prints.
StepResult Rules::start() const { return LandingChain(board_).introEnd(board_.placedState()); }

StepResult Rules::roll(const PuzzleState& state, int die, Direction direction) const {
    return LandingChain(board_).roll(state, die, direction);
}

RestingState Rules::describe(const PuzzleState& state) const {
    const OrientationTable& table = OrientationTable::instance();
    RestingState view;
    for (int i = 0; i < board_.diceCount(); ++i) {
        const DieState& d = state.dice[static_cast<std::size_t>(i)];
        view.dice.push_back({d.x, d.z, table.topFace(d.orientation),
                             table.orientation(d.orientation), static_cast<Direction>(d.direction),
                             d.initialMove});
    }
    // Starts true, so a board without goal tiles reads as solved.
    bool solved = true;
    for (int tile = 0; tile < board_.tileCount(); ++tile) {
        const int crumbleBit = board_.crumbleBit(tile);
        const int goalBit = board_.goalBit(tile);
        // The sign is tested first, since flag() would turn a negative bit into an index far past
        // the array.
        const bool completed = goalBit >= 0 && state.flag(goalBit);
        if (goalBit >= 0 && !completed) solved = false;
        view.tiles.push_back({board_.tileX(tile), board_.tileZ(tile), board_.type(tile),
                              crumbleBit >= 0 && state.flag(crumbleBit), completed});
    }
    // This follows the goal flags as they are now, so it can differ from a StepResult whose level
    // was solved earlier.
    view.solved = solved;
    return view;
}

// Direction and `initialMove` are left out, so states that differ under == can print the same
// text.
std::string RestingState::text() const {
    std::string out;
    for (std::size_t i = 0; i < dice.size(); ++i) {
        const Die& d = dice[i];
        out += "die " + std::to_string(i) + " at " + std::to_string(d.x) + " " +
               std::to_string(d.z) + " up " + std::to_string(d.orientation.up) + " forward " +
               std::to_string(d.orientation.forward) + "\n";
    }
    for (const Tile& t : tiles) {
        if (!t.crumbled && !t.completed) continue;
        out += "tile at " + std::to_string(t.x) + " " + std::to_string(t.z) +
               (t.crumbled ? " crumbled" : "") + (t.completed ? " completed" : "") + "\n";
    }
    out += solved ? "solved\n" : "unsolved\n";
    return out;
}

} // namespace pebblix
