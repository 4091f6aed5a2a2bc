// AudioDecoders: the process-wide table, with the WAV reader built in.
#include "engine/content/AudioDecoders.h"

#include "engine/content/AtomicFile.h"
#include "engine/content/WavReader.h"

#include <cctype>

namespace engine {
namespace {

// Picks a decoder for a sound file by its extension. The single table starts with WAV, and add()
// puts in further kinds or replaces one. Extensions are lower-cased both when added and when
// looked up, so ".WAV" and ".wav" meet at one entry; they keep their leading dot.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

AudioDecoders::AudioDecoders() { decoders_[".wav"] = decodeWav; }

AudioDecoders& AudioDecoders::instance() {
    static AudioDecoders decoders;
    return decoders;
}

void AudioDecoders::add(std::string extension, Decoder decoder, std::string signature) {
    decoders_[lower(extension)] = std::move(decoder);
    signatures_[lower(extension)] = std::move(signature);
}

// Empty for an extension that add() never registered, which includes the built-in WAV entry unless
// it is replaced.
std::string AudioDecoders::lateSignature(const std::filesystem::path& file) const {
    auto it = signatures_.find(lower(file.extension().string()));
    return it == signatures_.end() ? std::string{} : it->second;
}

bool AudioDecoders::has(std::string_view extension) const {
    return decoders_.contains(lower(extension));
}

// The extension is checked before the file is opened, so an unknown kind costs no reading. After
// that, `error` comes from the read or from the decoder.
bool AudioDecoders::decodeFile(const std::filesystem::path& file, AudioClip& clip,
                               std::string& error) const {
    auto it = decoders_.find(lower(file.extension().string()));
    if (it == decoders_.end()) {
        std::string known;
        for (auto& [extension, decoder] : decoders_)
            known += (known.empty() ? "" : ", ") + extension;
        error = "expected a sound file of a known kind (" + known + "), found \"" +
                file.filename().string() + "\"";
        return false;
    }
    auto bytes = readWholeFile(file, &error);
    if (!bytes) return false;
    return it->second(*bytes, clip, error);
}

} // namespace engine
