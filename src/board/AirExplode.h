// AirExplode: the burst where an air pulse lands; it grows and fades, then removes itself.
#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class Material;
}

namespace board {

class AirExplode : public engine::Behaviour {
public:
    engine::Material* mat = nullptr; // the renderer's own copy, so other bursts keep theirs

    void start() override;
    void update() override;
};

} // namespace board
