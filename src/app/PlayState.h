// PlayState: what the player sees of the level in play, in a few words and numbers — for a
// browser page to tell assistive technology (and the browser test) how the game stands.
#pragma once

#include "engine/math/Vec2.h"
#include "level/Rating.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace app {

struct PlayState {
    std::string level;        // the level root's name ("Level001"); empty on the title
    int moves = 0, ideal = 0; // moves made, the level's ideal count
    int best = -1;            // the stored result: -1 locked, 0 unsolved, else fewest moves
    bool solved = false;      // every goal holds its die
    bool ready = false;       // the level takes a move now
    bool paused = false;      // the menu is open over the level
    std::optional<level::Rating> rating; // once the results are in
    std::vector<engine::Vec2> dice;      // each die's centre on screen, pixels, origin top-left

    // The state of the active level, if one is active.
    static PlayState of(const engine::World& world);
    // One line for people: "Level001: 2 moves, best 6".
    std::string sentence() const;
    // The same as JSON, for scripts; the rating by its key ("perfect"), not the panel's words.
    std::string json() const;
};

} // namespace app
