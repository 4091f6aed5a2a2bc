// AudioDecoders: sound file decoders by file extension (".wav" built in; a platform adds ".ogg").
//
// Like component types, decoders are facts of the program: one table per process.
#pragma once

#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class AudioDecoders {
public:
    // Decodes a whole file's bytes into the clip; false with a message on failure.
    using Decoder =
        std::function<bool(std::string_view bytes, AudioClip& clip, std::string& error)>;

    static AudioDecoders& instance();

    // Registers (or replaces) the decoder for an extension such as ".ogg" (any case). A
    // decoder with a `signature` (the bytes its files begin with) is for long files: loaders
    // check the signature now and decode when the clip is first played.
    void add(std::string extension, Decoder decoder, std::string signature = {});
    bool has(std::string_view extension) const;
    // The signature of a decoder that decodes late, or "" for one that decodes at once.
    std::string lateSignature(const std::filesystem::path& file) const;
    // Reads and decodes `file` by its extension; the clip's name is left alone.
    bool decodeFile(const std::filesystem::path& file, AudioClip& clip, std::string& error) const;

private:
    AudioDecoders();
    std::map<std::string, Decoder, std::less<>> decoders_;
    std::map<std::string, std::string, std::less<>> signatures_;
};

} // namespace engine
