// WorldTitle: the heading of the scrolling level-select view — the name of the world the
// camera looks at, one world every 8 units along x.
#pragma once

#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace ui {

class WorldTitle : public engine::Behaviour {
public:
    std::vector<std::string> names;        // content: the worlds in order
    engine::SceneObject* camera = nullptr; // content: the scrolling camera

    void update() override;
    void declareFields(engine::Fields& f) override;
};

} // namespace ui
