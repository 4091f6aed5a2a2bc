// WAV parsing (8/16/24/32-bit PCM and 32-bit float) and Ogg Vorbis through stb_vorbis.
#include "platform/al/AudioDecoder.h"

#include "platform/al/StbVorbis.h"

#include "engine/content/AudioDecoders.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace platform::al {

namespace {
// Turns WAV or Ogg Vorbis bytes into an AudioClip of interleaved 16-bit samples, mono or stereo.
// decode picks the format from the leading bytes, and decodeFile adds file reading, the clip name
// and the path in errors. Failures give an empty result and, if the caller passed a string, a
// reason. Ogg decoding is also registered with the engine during static initialisation, through
// the constant at the end, so it is in place without an explicit call.
std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
// The false result is dropped by the callers here, which use a comma expression or a separate
// return to give nullopt.
bool fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}
} // namespace

std::optional<engine::AudioClip> AudioDecoder::decode(std::span<const std::uint8_t> bytes,
                                                      std::string* error) {
    // The length is checked before the bytes are compared; WAVE sits at offset 8, so 12 bytes are
    // needed.
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
        std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
        return decodeWav(bytes, error);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        return decodeVorbis(bytes, error);
    fail(error, "not a WAV or Ogg Vorbis sound");
    return std::nullopt;
}

std::optional<engine::AudioClip> AudioDecoder::decodeFile(const std::filesystem::path& file,
                                                          std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        fail(error, file.string() + ": cannot open");
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    // Collected locally so the file path can be put in front of the reason.
    std::string why;
    auto clip = decode(bytes, &why);
    if (!clip) {
        fail(error, file.string() + ": " + why);
        return std::nullopt;
    }
    clip->name = file.stem().string();
    return clip;
}

void AudioDecoder::addOggToEngine() {
    engine::AudioDecoders::instance().add(
        ".ogg",
        [](std::string_view bytes, engine::AudioClip& clip, std::string& error) {
            auto decoded = decodeVorbis(
                {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, &error);
            if (!decoded) return false;
            // Assigning the decoded clip replaces every field, and decodeVorbis sets no name, so
            // the engine's name is saved and put back.
            std::string name = std::move(clip.name);
            clip = std::move(*decoded);
            clip.name = std::move(name);
            return true;
        },
        "OggS"); // music: checked at load, decoded when first played
}

// Walks the chunks after the 12-byte header, skipping unknown ones, and checks the format only
// afterwards, so the format and data chunks may come in either order.
std::optional<engine::AudioClip> AudioDecoder::decodeWav(std::span<const std::uint8_t> bytes,
                                                         std::string* error) {
    int format = 0, channels = 0, rate = 0, bits = 0;
    const std::uint8_t* data = nullptr;
    size_t dataSize = 0;
    // A chunk needs its full 8-byte header, a four-letter id and a size, to be looked at.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint8_t* chunk = bytes.data() + at;
        size_t size = le32(chunk + 4);
        size_t available = bytes.size() - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > available)
                return fail(error, "damaged format chunk"), std::nullopt;
            format = le16(chunk + 8);
            channels = le16(chunk + 10);
            rate = static_cast<int>(le32(chunk + 12));
            bits = le16(chunk + 22);
            // The extensible form keeps the real format code in the first two bytes of its
            // sub-format field, 24 bytes into the chunk body, hence the minimum of 26.
            if (format == 0xFFFE && size >= 26) format = le16(chunk + 32); // extensible
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = std::min(size, available); // a cut-off file keeps what it has
        }
        // Chunks are padded to an even length that the size leaves out: a size of 5 advances 8 + 5
        // + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    if (!format) return fail(error, "no format chunk"), std::nullopt;
    if (!data) return fail(error, "no sample data"), std::nullopt;
    if (channels < 1 || channels > 2)
        return fail(error, "only mono and stereo are supported"), std::nullopt;
    if (rate < 1000 || rate > 384000) return fail(error, "implausible sample rate"), std::nullopt;
    // Format 1 is integer PCM and format 3 is floating point.
    bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool floats = format == 3 && bits == 32;
    if (!pcm && !floats)
        return fail(error, "unsupported sample format " + std::to_string(format) + "/" +
                               std::to_string(bits) + " bit"),
               std::nullopt;
    engine::AudioClip clip;
    clip.sampleRate = rate;
    clip.channels = channels;
    const size_t width = static_cast<size_t>(bits / 8);
    // The division drops an incomplete last frame: 10 bytes of 16-bit stereo give 2 frames, and
    // the last 2 bytes are ignored.
    const size_t frames = dataSize / (width * static_cast<size_t>(channels));
    clip.samples.resize(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < clip.samples.size(); ++i) {
        const std::uint8_t* p = data + i * width;
        std::int32_t value = 0;
        if (floats) {
            float f;
            // Copied bytewise because the sample may not be aligned for a float.
            std::memcpy(&f, p, 4);
            // Clamping first keeps louder values from wrapping round: 1.5 becomes 32767 and -1.5
            // becomes -32767.
            value = static_cast<std::int32_t>(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
        } else if (bits == 8) {
            // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -32768, 128 becomes
            // 0 and 255 becomes 32512.
            value = (static_cast<std::int32_t>(p[0]) - 128) << 8;
        } else {
            // The top two bytes of a little-endian sample are its 16-bit value.
            value = static_cast<std::int16_t>(le16(p + width - 2));
        }
        clip.samples[i] = static_cast<std::int16_t>(value);
    }
    return clip;
}

std::optional<engine::AudioClip> AudioDecoder::decodeVorbis(std::span<const std::uint8_t> bytes,
                                                            std::string* error) {
    int channels = 0, rate = 0;
    short* output = nullptr;
    // The decoder allocates the output with malloc, so each path that receives it must free it.
    int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels,
                                          &rate, &output);
    if (frames < 0 || !output) return fail(error, "damaged Ogg Vorbis stream"), std::nullopt;
    if (channels < 1 || channels > 2) {
        std::free(output);
        return fail(error, "only mono and stereo are supported"), std::nullopt;
    }
    engine::AudioClip clip;
    clip.sampleRate = rate;
    clip.channels = channels;
    // The frame count is per channel, so stereo holds twice as many values.
    clip.samples.assign(output,
                        output + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    std::free(output);
    return clip;
}

} // namespace platform::al

// The linker keeps this object for the symbol, so its registration runs in every program that
// loads content with this backend linked, tests and tools included.
extern "C" {
// A const at namespace scope is otherwise local to its object file; this declaration makes the
// symbol visible to the linker.
extern const bool pebblix_ogg_clips;
// The comma expression runs the registration for its effect and then yields true.
const bool pebblix_ogg_clips = (platform::al::AudioDecoder::addOggToEngine(), true);
}
