// Fish: swims at its own height towards a target, turning to face it; each fish picks one of
// its looks and its own speed.
#pragma once

#include "engine/scene/Behaviour.h"

#include <vector>

namespace engine {
class Material;
}

namespace scenery {

class Fish : public engine::Behaviour {
public:
    engine::SceneObject* target = nullptr;         // content: where it swims; none: it stays
    std::vector<engine::Material*> fishMats;       // content: the looks one is chosen from
    std::vector<engine::SceneObject*> fishTexture; // content: the parts whose renderer takes it
    float speed = 0.5f;                            // units a second; drawn anew at start
    float yPos = 0;                                // its world height, kept from start

    void start() override;
    void update() override;
    void declareFields(engine::Fields& f) override;
};

} // namespace scenery
