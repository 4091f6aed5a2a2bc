// AdjustCam: moves a camera to its phone placement — `MobilePosition` and, for an
// orthographic camera, `MobileSize` — at start when the phone layout is in use. On a desktop
// it keeps the place and size content gave it.
#pragma once

#include "engine/math/Vec3.h"
#include "engine/scene/Behaviour.h"

namespace ui {

class AdjustCam : public engine::Behaviour {
public:
    engine::Vec3 PCPosition{0, 0, 0};     // content: the desktop place (documentation only)
    engine::Vec3 MobilePosition{0, 0, 0}; // content
    float PCSize = 5;                     // content: the desktop size (documentation only)
    float MobileSize = 5;                 // content

    void start() override;
    void declareFields(engine::Fields& f) override;
};

} // namespace ui
