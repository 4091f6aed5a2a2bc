// AnimatorState: one named state of an Animator: its length, looping, tracks and transitions.
//
// In a scene file an Animator's "states" is a list of
//   {"name": "Arrow", "length": 1.2, "loop": true,
//    "tracks": [{"property": "scale", "times": [0, 0.5, 1],
//                "values": [[1, 1, 1], [1.1, 1.1, 1], [1, 1, 1]]}],
//    "transitions": [{"to": "Hidden", "when": "Show", "is": false}]}
// Track times are normalized (0 at the state's start, 1 at its end) and rise; a property is
// "position" (an offset from where the object is placed), "scale" or "colour". A transition
// without "when" is taken when a state that does not loop reaches its end.
#pragma once

#include "engine/content/Json.h"
#include "engine/math/Rgba.h"
#include "engine/math/Vec3.h"

#include <string>
#include <vector>

namespace engine {

struct AnimatorState {
    enum class Property { Position, Scale, Colour };

    // Keyframes of one property, sampled by straight-line interpolation.
    struct Track {
        Property property = Property::Scale;
        std::vector<float> times;
        std::vector<Vec3> vectors; // position and scale keys
        std::vector<Rgba> colours; // colour keys

        Vec3 sampleVector(float normalizedTime) const;
        Rgba sampleColour(float normalizedTime) const;
    };

    struct Transition {
        std::string to;
        std::string when; // a bool parameter; empty: on reaching the end
        bool is = true;   // the parameter's value that triggers it
    };

    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<Transition> transitions;

    // The track animating `property`, or nullptr.
    const Track* track(Property property) const;
};

// Reads a list of states; on a fault sets `failedAt` to the offending value and says what was
// expected there ("" on success).
std::string readAnimatorStates(const JsonValue& v, std::vector<AnimatorState>& out,
                               const JsonValue** failedAt);

} // namespace engine
