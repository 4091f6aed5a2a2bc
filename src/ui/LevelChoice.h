// LevelChoice: one button of the level-select view's plain chooser; its press starts its level,
// or while the level is locked, says what opens it.
#pragma once

#include "engine/scene/Behaviour.h"
#include "ui/LevelSelect.h"

#include <cstdint>

namespace ui {

class LevelChoice : public engine::Behaviour {
public:
    std::int32_t level = 1;                 // content
    engine::SceneObject* chooser = nullptr; // content: carries the LevelSelectDemo and the
                                            // LevelSelectUI

    void start() override;
    void onActivate() override;
    void declareFields(engine::Fields& f) override;

private:
    void applyLock();
    LevelSelect::Tints tints_;
};

} // namespace ui
