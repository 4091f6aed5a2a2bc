// OggFile: mono Ogg Vorbis bytes from 16-bit samples, with a fixed stream serial number so
// that the same samples always give the same file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sounds {

class OggFile {
public:
    // `quality` is libvorbis's VBR quality, -0.1 (smallest) to 1.
    static std::string encode(const std::vector<std::int16_t>& samples, int sampleRate,
                              float quality);
};

} // namespace sounds
