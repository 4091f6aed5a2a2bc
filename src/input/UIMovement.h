// UIMovement: the four on-screen arrow buttons' held roll requests, on "DirectionalCanvas".
#pragma once

#include "engine/scene/Behaviour.h"

namespace input {

class UIMovement : public engine::Behaviour {
public:
    // Held requests: set by a button, cleared by Clear or when input is blocked.
    bool Up = false;
    bool Down = false;
    bool Left = false;
    bool Right = false;
    bool startSync = false;                  // restart the four arrow animations together
    engine::SceneObject* UpButton = nullptr; // content: the arrow buttons
    engine::SceneObject* DownButton = nullptr;
    engine::SceneObject* LeftButton = nullptr;
    engine::SceneObject* RightButton = nullptr;

    void UpKey() { Up = true; }
    void DownKey() { Down = true; }
    void LeftKey() { Left = true; }
    void RightKey() { Right = true; }
    void Clear();

    void update() override;
    void declareFields(engine::Fields& f) override;
};

} // namespace input
