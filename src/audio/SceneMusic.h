// SceneMusic: a screen's own tune (the title's, the level-select view's) held under the
// player's music volume, frame by frame, and faded out when the screen is left.
#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class AudioSource;
}
namespace flow {
class Configuration;
}

namespace audio {

class SceneMusic : public engine::Behaviour {
public:
    // Lowers the tune by `step` of volume, not below silence; it stays down.
    void fadeOut(float step);

    void start() override;
    void update() override;

private:
    flow::Configuration* config_ = nullptr;
    engine::AudioSource* source_ = nullptr;
    float loudness_ = 1; // the source's volume in the scene: the tune at full music volume
    float lowered_ = 0; // how far a fade-out has taken it down
};

} // namespace audio
