// Reading sound files: good WAVs in their sample formats, and damaged files told apart.
#include "platform/al/AudioDecoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace platform::al {
namespace {

// Builds small sound files in memory and decodes them, so each test controls every byte. wav
// writes a RIFF header, a format chunk that can be left out, and a data chunk around the given
// bytes. It checks none of its arguments, which lets the same helper make both the good files and
// the ones that must be refused with a reason.
std::vector<std::uint8_t> wav(int format, int channels, int rate, int bits,
                              const std::vector<std::uint8_t>& data, bool withFormat = true) {
    std::vector<std::uint8_t> out;
    auto put = [&](const char* s) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(s[i]));
    };
    auto u32 = [&](std::uint32_t v) {
        // WAV numbers are little-endian, lowest byte first: 22050 is 0x5622 and is written as 22
        // 56 00 00.
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    put("RIFF");
    // This is the size field of the RIFF header. It stays 0 even in the good files, so they decode
    // only if the reader does not depend on it.
    u32(0);
    put("WAVE");
    if (withFormat) {
        put("fmt ");
        // The format chunk's length: the six fields below take 2 + 2 + 4 + 4 + 2 + 2 bytes.
        u32(16);
        u16(static_cast<std::uint16_t>(format));
        u16(static_cast<std::uint16_t>(channels));
        u32(static_cast<std::uint32_t>(rate));
        // Bytes per second, then bytes per sample frame: 16-bit mono at 22050 Hz gives 44100 and
        // 2.
        u32(static_cast<std::uint32_t>(rate * channels * bits / 8));
        u16(static_cast<std::uint16_t>(channels * bits / 8));
        u16(static_cast<std::uint16_t>(bits));
    }
    put("data");
    u32(static_cast<std::uint32_t>(data.size()));
    for (std::uint8_t byte : data) out.push_back(byte);
    return out;
}

struct GoodWav {
    const char* what;
    int format, channels, bits;
    std::vector<std::uint8_t> data;
    std::vector<std::int16_t> expected;
};

TEST(AudioDecoderTest, ReadsWavSampleFormats) {
    float half = 0.5f;
    std::uint8_t halfBytes[4];
    std::memcpy(halfBytes, &half, 4);
    // All formats are expected as 16-bit values. 8-bit samples are unsigned around 0x80, so 0xFF
    // becomes 127 << 8 and 0x00 becomes -32768. The 24-bit value 0x400000 keeps its upper 16 bits,
    // 0x4000, which is 16384.
    const GoodWav cases[] = {
        {"16-bit mono", 1, 1, 16, {0x00, 0x40, 0x00, 0xC0}, {16384, -16384}},
        {"8-bit mono", 1, 1, 8, {0x80, 0xFF, 0x00}, {0, 127 << 8, -32768}},
        {"16-bit stereo", 1, 2, 16, {0x01, 0x00, 0xFF, 0xFF}, {1, -1}},
        {"24-bit mono", 1, 1, 24, {0x00, 0x00, 0x40}, {16384}},
        {"float mono", 3, 1, 32, {halfBytes[0], halfBytes[1], halfBytes[2], halfBytes[3]}, {16384}},
    };
    for (const GoodWav& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto clip = AudioDecoder::decode(wav(c.format, c.channels, 22050, c.bits, c.data), &error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels, c.channels);
        EXPECT_EQ(clip->sampleRate, 22050);
        // Samples are counted over all channels, so the single stereo frame gives two. The
        // tolerance of 1 below leaves room for rounding, as when 0.5 is scaled by 32767 or by
        // 32768.
        ASSERT_EQ(clip->samples.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(clip->samples[i], c.expected[i], 1);
    }
}

TEST(AudioDecoderTest, ACutOffWavKeepsItsWholeSamples) {
    auto bytes = wav(1, 1, 8000, 16, {1, 0, 2, 0, 3, 0});
    // The data chunk still announces 6 bytes but only 5 are left, so the reader has to go by what
    // is there.
    bytes.resize(bytes.size() - 1); // the last sample is cut in half
    std::string error;
    auto clip = AudioDecoder::decode(bytes, &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->samples, (std::vector<std::int16_t>{1, 2}));
}

TEST(AudioDecoderTest, DamagedFilesSayWhatIsWrong) {
    // The two literal headers are 12 bytes long, as long as a RIFF header, so they are told apart
    // by their content and not by being too short.
    const std::pair<std::vector<std::uint8_t>, std::string> cases[] = {
        {{}, "not a WAV"},
        {{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 0}, "not a WAV"},
        {wav(1, 1, 8000, 16, {0, 0}, false), "no format chunk"},
        {wav(2, 1, 8000, 4, {0, 0}), "unsupported sample format"},
        {wav(1, 6, 8000, 16, {0, 0}), "mono and stereo"},
        {wav(1, 1, 12, 16, {0, 0}), "sample rate"},
        {{'O', 'g', 'g', 'S', 1, 2, 3, 4, 5, 6, 7, 8}, "damaged Ogg"},
    };
    for (auto& [bytes, message] : cases) {
        std::string error;
        EXPECT_FALSE(AudioDecoder::decode(bytes, &error));
        EXPECT_NE(error.find(message), std::string::npos) << "got: " << error;
    }
}

TEST(AudioDecoderTest, AMissingFileIsNamed) {
    std::string error;
    EXPECT_FALSE(AudioDecoder::decodeFile("/nonexistent/knock.wav", &error));
    // The path has to appear in the error, so that the message shows which file could not be read.
    EXPECT_NE(error.find("/nonexistent/knock.wav"), std::string::npos);
}

} // namespace
} // namespace platform::al
