// TimeOfDay: a world's hour and air. While its scenery shows, the sun takes the world's angle,
// colour and sky fill, and the camera its haze and sky; hidden, the scene's own light returns.
#pragma once

#include "engine/math/Rgba.h"
#include "engine/math/Vec3.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/Behaviour.h"

#include <optional>

namespace scenery {

class TimeOfDay : public engine::Behaviour {
public:
    engine::Vec3 sunAngles{55, -40, 0};            // content: the sun's Euler angles
    engine::Rgba sunColor = engine::Rgba::white(); // content
    float sunIntensity = 1;                        // content
    engine::Rgba ambient{0.32f, 0.34f, 0.38f, 1};  // content: the sky's fill light
    float shadowStrength = 0.7f;                   // content
    engine::Rgba sky{0.1f, 0.1f, 0.12f, 1};        // content: the camera's background
    engine::Rgba fogColor{0, 0, 0, 0};             // content: the haze; alpha its most
    float fogStart = 0, fogEnd = 0;                // content: in the scenery's own units

    void onActivate() override;
    void onDeactivate() override;
    void declareFields(engine::Fields& f) override;

private:
    struct Look {
        engine::Vec3 sunAngles;
        engine::Rgba sunColor, ambient, sky, fogColor;
        float sunIntensity, shadowStrength, fogStart, fogEnd;
    };
    static Look read(const engine::SceneObject& sun, const engine::Camera& camera);
    static void apply(const Look& look, engine::SceneObject& sun, engine::Camera& camera);
    static bool same(const Look& a, const Look& b);
    std::optional<Look> before_, applied_;
};

} // namespace scenery
