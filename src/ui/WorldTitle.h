// WorldTitle: the heading of the scrolling level-select view — the name of the world the
// camera looks at, one world every 8 units along x — and its step arrows, each hidden where
// there is no world further that way.
#pragma once

#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace ui {

class WorldTitle : public engine::Behaviour {
public:
    std::vector<std::string> names;        // content: the worlds in order
    engine::SceneObject* camera = nullptr; // content: the scrolling camera
    engine::SceneObject* prev = nullptr;   // content: the arrow towards the first world
    engine::SceneObject* next = nullptr;   // content: the arrow towards the last

    void update() override;
    void declareFields(engine::Fields& f) override;
};

} // namespace ui
