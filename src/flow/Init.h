// Init: the bootstrap scene's only task — go on to the title screen.
#pragma once

#include "engine/scene/Behaviour.h"

namespace flow {

class Init : public engine::Behaviour {
public:
    void start() override;
};

} // namespace flow
