// HumanoidController: tells the figure's animator, once, whether it stands idle or works.
#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class Animator;
}

namespace scenery {

class HumanoidController : public engine::Behaviour {
public:
    bool isIdle = false;              // content: the animator's "isIdle" at start
    engine::Animator* anim = nullptr; // the animator on the same object, taken at start

    void start() override;
    void declareFields(engine::Fields& f) override;
};

} // namespace scenery
