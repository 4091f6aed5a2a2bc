// Camera: a perspective or orthographic view of the scene, and rays through screen points.
#pragma once

#include "engine/math/Rgba.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera : public Component {
public:
    bool orthographic = false;
    float orthographicSize = 5; // half the view's height in world units
    float fieldOfView = 60;     // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    Rgba background{0.1f, 0.1f, 0.12f, 1};
    // Distance haze: from fogStart to fogEnd lit colours fade towards fogColor, as far as its
    // alpha (0: no haze).
    Rgba fogColor{0, 0, 0, 0};
    float fogStart = 0, fogEnd = 0;
    int depth = 0; // cameras draw in increasing depth

    // The ray from the camera through a screen point (pixels, origin bottom-left).
    Ray screenPointToRay(Vec2 screenPoint) const;
    // Where a world point lands on screen (pixels; z is the distance along the view).
    Vec3 worldToScreenPoint(Vec3 world) const;
    float aspect() const;

    void declareFields(Fields& f) override;
};

} // namespace engine
