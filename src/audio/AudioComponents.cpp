// The audio module's entries in the component type table.
#include "audio/AudioComponents.h"

#include "audio/MusicController.h"
#include "audio/SFXControl.h"
#include "audio/SceneMusic.h"
#include "audio/SFXController.h"
#include "engine/scene/ComponentTypes.h"

namespace audio {

void registerComponents() {
    auto& types = engine::ComponentTypes::instance();
    types.add<SFXControl>("SFXControl");
    types.add<SFXController>("SFXController");
    types.add<MusicController>("MusicController");
    types.add<SceneMusic>("SceneMusic");
}

} // namespace audio
