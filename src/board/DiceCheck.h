// DiceCheck: reads which face of a die points along a world direction (its top face, mostly).
#pragma once

#include "engine/math/Vec3.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <vector>

namespace board {

class DiceCheck : public engine::Behaviour {
public:
    // Content, or the six faces of a standard die filled at creation (opposite faces add to 7).
    std::vector<engine::Vec3> directions; // in the die's own frame
    std::vector<std::int32_t> sideValues; // face number for the direction at the same index

    // The face whose direction lies closest to `referenceVectorUp`, within `epsilonDeg`
    // degrees (inclusive); -1 when none does.
    std::int32_t GetNumber(engine::Vec3 referenceVectorUp, float epsilonDeg) const;

    void onCreate() override;
    void declareFields(engine::Fields& f) override;
};

} // namespace board
