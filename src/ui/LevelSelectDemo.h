// LevelSelectDemo: the plain chooser of the level-select view — a panel of buttons that start
// a level straight away. The panel starts hidden; each of its buttons carries a LevelChoice.
#pragma once

#include "engine/scene/Behaviour.h"

#include <cstdint>

namespace ui {

class LevelSelectDemo : public engine::Behaviour {
public:
    engine::SceneObject* menu = nullptr; // content: the panel

    // Starts level `name` (a level number) if the player has it open.
    void LoadLevel(std::int32_t name);
    void ToggleMenu();

    void start() override;
    void declareFields(engine::Fields& f) override;
};

} // namespace ui
