// RingExpand: a sprite ring that grows every fixed step and fades once it is larger than 1.
#pragma once

#include "engine/math/Rgba.h"
#include "engine/scene/Behaviour.h"

namespace board {

class RingExpand : public engine::Behaviour {
public:
    engine::Rgba _color = engine::Rgba::white();

    void fixedUpdate() override;
    void declareFields(engine::Fields& f) override;
};

} // namespace board
