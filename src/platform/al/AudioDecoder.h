// AudioDecoder: sound files (WAV or Ogg Vorbis) to the engine's 16-bit clips.
#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace platform::al {

class AudioDecoder {
public:
    // Decodes by content (RIFF/WAVE or OggS), not by file name. A damaged or unsupported file
    // gives nullopt and `error` says what is wrong with it.
    static std::optional<engine::AudioClip> decode(std::span<const std::uint8_t> bytes,
                                                   std::string* error);
    static std::optional<engine::AudioClip> decodeFile(const std::filesystem::path& file,
                                                       std::string* error);
    // Lets resource manifests name ".ogg" clips. Runs by itself before main in every program
    // that links this backend (pebblix_ogg_clips in the .cpp, asked for by src/CMakeLists.txt).
    static void addOggToEngine();

private:
    static std::optional<engine::AudioClip> decodeWav(std::span<const std::uint8_t> bytes,
                                                      std::string* error);
    static std::optional<engine::AudioClip> decodeVorbis(std::span<const std::uint8_t> bytes,
                                                         std::string* error);
};

} // namespace platform::al
