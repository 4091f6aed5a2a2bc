// Motion: how much of the picture changed in a frame, which decides how often the platform draws.
//
// Behaviours say when they animate; the engine adds what it sees itself (input, routines,
// objects made or destroyed, a scene load). The platform draws every frame while anything is
// Active, at a lower rate while only Ambient scenery moves, and not at all while nothing moves.
#pragma once

#include <cstdint>

namespace engine {

enum class Motion : std::uint8_t {
    None,    // the picture is the one drawn last
    Ambient, // only scenery loops move (fish, rotators, light shafts, a pulsing prompt)
    Active,  // something the player watches or waits for moves: rolls, fades, the camera
};

} // namespace engine
