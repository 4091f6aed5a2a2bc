// A slider change reaches the source on the next frame, whatever it plays.
#include "audio/SFXController.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "flow/Configuration.h"

namespace audio {

void SFXController::start() {
    if (engine::SceneObject* controller = world().find("_MainGameController"))
        config = controller->get<flow::Configuration>();
    _as = object().get<engine::AudioSource>();
}

void SFXController::update() {
    if (config && _as) _as->volume = config->sfxVolume;
}

} // namespace audio
