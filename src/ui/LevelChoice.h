// LevelChoice: one button of the level-select view's plain chooser; its press starts its level,
// and it refuses presses while the level is locked.
#pragma once

#include "engine/scene/Behaviour.h"

#include <cstdint>

namespace ui {

class LevelChoice : public engine::Behaviour {
public:
    std::int32_t level = 1;                 // content
    engine::SceneObject* chooser = nullptr; // content: carries the LevelSelectDemo

    void start() override;
    void onActivate() override;
    void declareFields(engine::Fields& f) override;
};

} // namespace ui
