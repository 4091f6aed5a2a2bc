// WavReader: decodes RIFF WAVE sound files (PCM, 8 or 16 bits, mono or stereo) into clips.
#pragma once

#include "engine/audio/AudioClip.h"

#include <string>
#include <string_view>

namespace engine {

// Decodes the bytes of a .wav file into `clip` (its name is left alone). On failure returns
// false with `error` saying what the file is and what is supported.
bool decodeWav(std::string_view bytes, AudioClip& clip, std::string& error);

} // namespace engine
