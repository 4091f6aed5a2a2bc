// TitleTune: the title screen's music, made here from notes rather than read from a file.
#pragma once

#include "engine/audio/AudioClip.h"

namespace flow {

class TitleTune {
public:
    static constexpr const char* RESOURCE_PATH = "Music/Title";

    // A calm loop of soft plucked notes over a low drone; its end meets its start.
    static engine::AudioClip make(int sampleRate = 22050);
};

} // namespace flow
