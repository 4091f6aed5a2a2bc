// WavReader: the RIFF chunks "fmt " and "data", and 8/16-bit PCM samples.
#include "engine/content/WavReader.h"

#include <cstdint>

namespace engine {
namespace {

// Decodes a WAV image held in memory in a single forward pass: after the 12-byte header it steps
// from chunk to chunk, takes the sample layout from the format chunk, and returns once the first
// data chunk is converted. Numbers are assembled from their highest byte down, so the result does
// not depend on the host's byte order. The helper doing this checks no bounds; its caller must
// first prove the bytes are there. The clip is written only when data is reached, so a rejected
// file leaves it as it was.
std::uint32_t le(std::string_view b, size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return value;
}

constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

} // namespace

bool decodeWav(std::string_view bytes, AudioClip& clip, std::string& error) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        error = "expected a RIFF WAVE file";
        return false;
    }
    bool haveFormat = false;
    std::uint16_t channels = 0, bits = 0;
    std::uint32_t rate = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::string_view id = bytes.substr(at, 4);
        std::uint32_t size = le(bytes, at + 4, 4);
        size_t body = at + 8;
        // The loop condition keeps body within the file, so this subtraction cannot wrap, whereas
        // adding size to body could where size_t has 32 bits.
        if (size > bytes.size() - body) {
            error = "expected the \"" + std::string(id) +
                    "\" chunk to fit in the file (it is cut short)";
            return false;
        }
        if (id == "fmt ") {
            if (size < 16) {
                error = "expected a format chunk of at least 16 bytes";
                return false;
            }
            // An extensible chunk shorter than 40 bytes keeps its own number here and is refused
            // below as format 65534.
            std::uint16_t format = static_cast<std::uint16_t>(le(bytes, body, 2));
            // WAVE_FORMAT_EXTENSIBLE names its real format in the first two bytes of a GUID.
            if (format == FORMAT_EXTENSIBLE && size >= 40)
                format = static_cast<std::uint16_t>(le(bytes, body + 24, 2));
            channels = static_cast<std::uint16_t>(le(bytes, body + 2, 2));
            rate = le(bytes, body + 4, 4);
            bits = static_cast<std::uint16_t>(le(bytes, body + 14, 2));
            if (format != FORMAT_PCM) {
                error = "expected PCM samples (format 1), found format " + std::to_string(format);
                return false;
            }
            if (bits != 8 && bits != 16) {
                error = "expected 8 or 16 bits per sample, found " + std::to_string(bits);
                return false;
            }
            if (channels != 1 && channels != 2) {
                error = "expected mono or stereo, found " + std::to_string(channels) + " channels";
                return false;
            }
            if (rate == 0 || rate > 384000) {
                error = "expected a sample rate from 1 to 384000, found " + std::to_string(rate);
                return false;
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                error = "expected the format chunk before the data chunk";
                return false;
            }
            size_t width = bits / 8u;
            // The checks above leave width and channels at 1 or 2, so the divisor is never zero.
            // Division drops a trailing partial frame: 10 bytes of 16-bit stereo give 2 frames,
            // and the last 2 bytes are ignored.
            size_t frames = size / (width * channels);
            clip.samples.resize(frames * channels);
            for (size_t i = 0; i < clip.samples.size(); ++i) {
                if (bits == 8) {
                    // 8-bit samples are unsigned around 128.
                    int value = static_cast<unsigned char>(bytes[body + i]) - 128;
                    // Scaling by 256 stretches 0..255 to -32768..32512, which fits 16 bits.
                    clip.samples[i] = static_cast<std::int16_t>(value * 256);
                } else {
                    clip.samples[i] = static_cast<std::int16_t>(le(bytes, body + 2 * i, 2));
                }
            }
            clip.channels = channels;
            clip.sampleRate = static_cast<int>(rate);
            return true;
        }
        // Chunks are padded to an even size.
        at = body + size + (size & 1u);
    }
    error = haveFormat ? "expected a data chunk" : "expected a format chunk";
    return false;
}

} // namespace engine
