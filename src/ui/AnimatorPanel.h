// AnimatorPanel: shows a panel's content while a bool parameter of its object's Animator holds.
//
// The interface's panels (pause menu, results) are opened and closed through Animator
// parameters; this keeps the content that catches the pointer active only while the panel is
// open, so a closed panel never sits invisibly over the board.
#pragma once

#include "engine/scene/Behaviour.h"

#include <string>

namespace engine {
class SceneObject;
}

namespace ui {

class AnimatorPanel : public engine::Behaviour {
public:
    std::string parameter = "isActive";     // content
    engine::SceneObject* content = nullptr; // content: active exactly while the parameter holds

    void update() override;
    void declareFields(engine::Fields& f) override;
};

} // namespace ui
