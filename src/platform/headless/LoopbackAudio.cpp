// Mixing sound into memory and WAV files.
#include "platform/headless/LoopbackAudio.h"

#include <cmath>
#include <fstream>

namespace platform {

// Mixes a world's sound into memory and can save it as a WAV file. open() makes the loopback
// device first, then the backend, and gives null when there is no device. mixFrame() brings the
// backend up to date with the world and renders what the summed game time calls for, and
// writeWav() saves only what went into samples_.
std::unique_ptr<LoopbackAudio> LoopbackAudio::open(std::string* error) {
    auto device = al::AlDevice::openLoopback(SAMPLE_RATE, error);
    if (!device) return nullptr;
    std::unique_ptr<LoopbackAudio> result(new LoopbackAudio());
    result->device_ = std::move(device);
    result->backend_ = std::make_unique<al::AlAudioBackend>();
    return result;
}

void LoopbackAudio::mixFrame(const engine::World& world, double seconds) {
    device_->makeCurrent();
    backend_->sync(world);
    // Whole sample frames only; the remainder carries over so the total never drifts.
    wantedSeconds_ += seconds;
    // At 144 steps a second each is worth 333.33 sample frames, so the calls mix 333, 333, then
    // 334. The tiny addition keeps a sum just under a whole number from losing a frame.
    auto target = static_cast<long long>(std::floor(wantedSeconds_ * SAMPLE_RATE + 1e-6));
    if (target <= mixedFrames_) return;
    auto frames = static_cast<int>(target - mixedFrames_);
    if (keepSamples_) {
        device_->renderSamples(frames, samples_);
    } else {
        scratch_.clear(); // keeps its capacity: one frame's worth, reused
        device_->renderSamples(frames, scratch_);
    }
    mixedFrames_ = target;
}

bool LoopbackAudio::writeWav(const std::filesystem::path& file, std::string* error) const {
    auto temporary = file;
    temporary += ".tmp";
    {
        // This scope closes the stream before the rename below, so the final name only ever gets a
        // finished file.
        std::ofstream out(temporary, std::ios::binary);
        auto put32 = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
        };
        auto put16 = [&](std::uint16_t v) {
            out.put(static_cast<char>(v & 0xFF));
            out.put(static_cast<char>(v >> 8));
        };
        auto bytes = static_cast<std::uint32_t>(samples_.size() * 2);
        out.write("RIFF", 4);
        // The RIFF size leaves out its own first 8 bytes: 36 of remaining header plus the samples.
        put32(36 + bytes);
        out.write("WAVEfmt ", 8);
        put32(16);
        put16(1);
        put16(2);
        put32(SAMPLE_RATE);
        // Bytes per second: two channels of two bytes make 4 per sample frame, so 192000.
        put32(SAMPLE_RATE * 4);
        put16(4);
        put16(16);
        out.write("data", 4);
        put32(bytes);
        for (std::int16_t s : samples_) put16(static_cast<std::uint16_t>(s));
        out.flush();
        if (!out) {
            if (error) *error = "cannot write " + file.string();
            std::filesystem::remove(temporary);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        if (error) *error = "cannot write " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

} // namespace platform
