// PivotUnwrap: one hinge of the die net, turning its face between folded and flat a fixed
// number of degrees each physics step.
#pragma once

#include "engine/scene/Behaviour.h"

namespace scenery {

class PivotUnwrap : public engine::Behaviour {
public:
    float speed = 5;                            // degrees a physics step; not set by content
    bool _isUnwrapped = false;                  // true: turn towards flat; false: back to folded
    bool isX = false, isY = false, isZ = false; // the local axis it turns about
    bool isNegative = false;                    // folds to -90 rather than 90
    float current = 0;                          // the hinge angle now
    float goal = 0; // the folded angle: 90, -90, or 0 for a hinge placed flat

    void Unwrap() { _isUnwrapped = true; }
    void Wrap() { _isUnwrapped = false; }
    bool finishedUnwrap() const { return current == 0; }

    void start() override;
    void fixedUpdate() override;
    void declareFields(engine::Fields& f) override;
};

} // namespace scenery
