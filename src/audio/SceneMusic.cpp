// The tune's volume is recomputed every frame, so a slider move is heard on the next frame.
#include "audio/SceneMusic.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "flow/Configuration.h"

#include <algorithm>

namespace audio {

void SceneMusic::fadeOut(float step) { lowered_ += step; }

void SceneMusic::start() {
    if (engine::SceneObject* controller = world().find("_MainGameController"))
        config_ = controller->get<flow::Configuration>();
    source_ = object().get<engine::AudioSource>();
    if (source_) loudness_ = source_->volume;
    update(); // before the first frame is heard
}

void SceneMusic::update() {
    if (!source_) return;
    const float setting = config_ ? config_->musicVolume : 1.0f;
    source_->volume = std::max(0.0f, loudness_ * setting - lowered_);
}

} // namespace audio
