// WavFile: 16-bit mono PCM WAV bytes, with no dates or tool names, so output is reproducible.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sounds {

class WavFile {
public:
    static std::string encode(const std::vector<std::int16_t>& samples, int sampleRate);
};

} // namespace sounds
