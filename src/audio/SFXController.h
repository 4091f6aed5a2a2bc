// SFXController: keeps its object's sound source at the player's effects volume, frame by frame.
#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class AudioSource;
}
namespace flow {
class Configuration;
}

namespace audio {

class SFXController : public engine::Behaviour {
public:
    flow::Configuration* config = nullptr;
    engine::AudioSource* _as = nullptr;

    void start() override;
    void update() override;
};

} // namespace audio
