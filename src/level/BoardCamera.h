// BoardCamera: keeps the whole board of the level in play in view, from above and behind.
//
// When the active level changes, the camera on this object moves so the level's tiles fill a
// set share of the view, at a fixed downward angle, looking towards +Z (the up arrow's way).
#pragma once

#include "engine/scene/Behaviour.h"

namespace level {

class LevelController;

class BoardCamera : public engine::Behaviour {
public:
    float pitch = 53.13f;  // degrees below the horizon
    float fill = 0.62f;    // share of the view's smaller side the board should take
    float minDistance = 5; // never closer than this, so a tiny board stays a board
    float maxDistance = 60;

    void update() override;
    // Places the camera for this level's tiles now.
    void frame(const LevelController& level);
    void declareFields(engine::Fields& f) override;

private:
    const LevelController* framed_ = nullptr;
};

} // namespace level
