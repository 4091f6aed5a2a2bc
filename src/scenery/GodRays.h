// GodRays: a shaft of light that turns about its own axis to face the camera and fades with
// distance, its bands drifting slowly along it.
#pragma once

#include "engine/scene/Behaviour.h"

#include <string>

namespace engine {
class Material;
}

namespace scenery {

class GodRays : public engine::Behaviour {
public:
    float animSpeed = 3;             // content: how fast the bands drift
    float fadeDistanceStart = 10;    // content: at and beyond this distance the shaft is gone
    float fadeDistanceEnd = 5;       // content: at and within this distance it shows fully
    engine::Material* mat = nullptr; // this shaft's own copy of its material, taken at start
    // The material properties the shaft's shader reads; materials name properties by string.
    std::string fadeId, yOffsetId;
    float yOffset = 0; // how far the bands have drifted, 0 to below 1

    // "_Fade" for a camera `distance` from the shaft's axis: 1 near, 0 far, linear between.
    static float fadeAt(float distance, float fadeStart, float fadeEnd);
    // The drift after `seconds` more at `speed`, wrapped into 0 to below 1.
    static float drifted(float yOffset, float seconds, float speed);

    void start() override;
    void update() override;
    void declareFields(engine::Fields& f) override;
};

} // namespace scenery
