// Light: a directional light (the sun over the board) with soft shadows.
#pragma once

#include "engine/math/Rgba.h"
#include "engine/scene/Component.h"

namespace engine {

class Light : public Component {
public:
    // The light shines along its object's +Z (forward), like a camera looks.
    Rgba color = Rgba::white();
    float intensity = 1;
    Rgba ambient{0.32f, 0.34f, 0.38f, 1}; // fill light from the sky, so shade is never black
    bool shadows = true;
    float shadowStrength = 0.7f; // 0: no darkening, 1: fully dark
    float shadowSoftness = 1.5f; // blur radius in shadow-map texels
    bool enabled = true;

    void declareFields(Fields& f) override;
};

} // namespace engine
