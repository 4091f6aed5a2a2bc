// DemoRoller: rolls its die a quarter turn over a bottom edge when an arrow key goes down.
//
// A stand-in for the game's own dice until the board arrives: it lets the demo board be played
// with and shows that input, rendering and sound are wired up.
#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Behaviour.h"

namespace app {

class DemoRoller : public engine::Behaviour {
public:
    float rollSeconds = 0.25f;
    engine::Vec3 boardMin{0, 0, 0}, boardMax{5, 0, 5}; // cells the die may roll onto

    void update() override;
    bool rolling() const { return rolling_; }
    void declareFields(engine::Fields& f) override;

private:
    void begin(engine::Vec3 direction);
    bool rolling_ = false;
    engine::Vec3 pivot_, axis_, endPosition_;
    engine::Quat endRotation_;
    float turned_ = 0;
};

} // namespace app
