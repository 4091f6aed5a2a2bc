// RotateTile: the visible gear of a gear tile, which turns a quarter turn when its tile says so.
#pragma once

#include "engine/scene/Behaviour.h"

#include <cstdint>

namespace board {

class RotateTile : public engine::Behaviour {
public:
    bool isClockWise = true;      // seen from above; set by the tile that makes the gear
    std::int32_t alternative = 0; // gear material set, chosen by the tile from its theme
    bool active = false;          // a quarter turn is in progress
    bool didSet = false;          // the material matches the present alternative
    float angleChange = 0;        // degrees of the present quarter turn

    void Activate() {
        angleChange = 0;
        active = true;
    }
    void Reset();
    void ReloadTile() { didSet = false; }

    // The gear material path, or "" for a set outside 0 to 3.
    static const char* materialPath(std::int32_t alternative, bool clockwise);

    void start() override;
    void update() override;
    void declareFields(engine::Fields& f) override;
};

} // namespace board
