// The solver's state from a position described as the game sees it.
#include "solver/Hint.h"

#include "leveldata/DieFaces.h"
#include "solver/OrientationTable.h"

namespace pebblix {

namespace {

// Checks a described position against the board and packs it into the state the solver searches
// from. Dice come first, in file order, then the listed tiles, whose flags go into the bits the
// board numbered for them. The first mismatch ends the work through this helper, which fills the
// message if the caller gave somewhere to put it and returns an empty result, so a half-built
// state never gets out.
std::optional<PuzzleState> refuse(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}

std::string cell(int x, int z) { return "(" + std::to_string(x) + ", " + std::to_string(z) + ")"; }

} // namespace

std::optional<PuzzleState> stateFromRest(const Board& board, const RestingState& rest,
                                         std::string* error) {
    // Must come before the loop: a board has at most MAX_DICE dice, so equal counts also bound the
    // index into state.dice.
    if (static_cast<int>(rest.dice.size()) != board.diceCount()) {
        return refuse(error, "the level has " + std::to_string(board.diceCount()) +
                                 " dice, the position " + std::to_string(rest.dice.size()));
    }
    PuzzleState state;
    const OrientationTable& table = OrientationTable::instance();
    for (std::size_t i = 0; i < rest.dice.size(); ++i) {
        const RestingState::Die& d = rest.dice[i];
        const std::string which = "die " + std::to_string(i);
        // Tested before the narrowing casts below, where an x of 260 would wrap to 4 and pass for
        // a real cell.
        if (d.x < BOARD_MIN || d.x > BOARD_MAX || d.z < BOARD_MIN || d.z > BOARD_MAX)
            return refuse(error, which + " is off the board at " + cell(d.x, d.z));
        if (!DieFaces::isValid(d.orientation))
            return refuse(error, which + " has no orientation with up " +
                                     std::to_string(d.orientation.up) + " and forward " +
                                     std::to_string(d.orientation.forward));
        // An enum can hold a value it does not name; 5 would index past the five-entry step
        // tables.
        if (static_cast<int>(d.currentDirection) > static_cast<int>(Direction::RIGHT))
            return refuse(error, which + " has an unknown direction");
        state.dice[i] = {static_cast<std::int8_t>(d.x), static_cast<std::int8_t>(d.z),
                         table.indexOf(d.orientation),
                         static_cast<std::uint8_t>(d.currentDirection), d.initialMove};
    }
    for (const RestingState::Tile& t : rest.tiles) {
        const int tile = board.tileAt(t.x, t.z);
        if (tile < 0) return refuse(error, "no tile at " + cell(t.x, t.z));
        if (t.crumbled) {
            // Without a crumble bit the number is -1, which must not reach setFlag; the goal bit
            // below is guarded likewise.
            if (board.crumbleBit(tile) < 0)
                return refuse(error, "the tile at " + cell(t.x, t.z) + " can never crumble");
            state.setFlag(board.crumbleBit(tile), true);
        }
        if (t.completed) {
            if (board.goalBit(tile) < 0)
                return refuse(error, "the tile at " + cell(t.x, t.z) + " is not a goal");
            state.setFlag(board.goalBit(tile), true);
        }
    }
    return state;
}

} // namespace pebblix
