// LevelPad: a level's stand in the scrolling level-select view — a tile that shows whether the
// level is open (and a die on it once solved). A click on an open one raises the camera and
// opens the preview panel for it.
#pragma once

#include "engine/scene/Behaviour.h"

#include <cstdint>

namespace ui {

class LevelPad : public engine::Behaviour {
public:
    std::int32_t level = 1;               // content
    engine::SceneObject* solved = nullptr; // content: shown once the level is solved
    engine::SceneObject* preview = nullptr; // content: carries the LevelSelectUI

    void start() override;
    void update() override;
    void onPointerDown() override;
    void declareFields(engine::Fields& f) override;

private:
    bool open_ = false;
    bool started_ = false;
};

} // namespace ui
