// SceneButton: goes to another screen of the game — the title's way to the level-select view,
// and that view's way back. Content binds a button to its "Go" action.
#pragma once

#include "engine/scene/Behaviour.h"

#include <string>

namespace engine {
struct AudioClip;
}

namespace ui {

class SceneButton : public engine::Behaviour {
public:
    std::string scene;                  // content: the scene to load
    engine::AudioClip* sound = nullptr; // content: played on the way (may be empty)

    void Go();
    void declareFields(engine::Fields& f) override;
};

} // namespace ui
