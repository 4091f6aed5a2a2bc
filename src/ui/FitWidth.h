// FitWidth: keeps a perspective camera's view at least `horizontalFov` degrees wide, opening
// its vertical field of view on tall screens, so that what the view is built around (a world's
// twelve levels) fits across a phone held upright as it does across a monitor.
#pragma once

#include "engine/scene/Behaviour.h"

namespace ui {

class FitWidth : public engine::Behaviour {
public:
    float horizontalFov = 60; // content: degrees

    void start() override;
    void update() override;
    void declareFields(engine::Fields& f) override;

private:
    float contentFov_ = 0; // the camera's own vertical field of view, never narrowed
};

} // namespace ui
