// The real OpenAL backend mixed into memory: one-shots, loops, volume and timing.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/LoopbackAudio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace platform {
namespace {

// Generated tones are played through an engine audio source, mixed frame by frame into memory, and
// judged by the loudness and timing of the left channel. A test builds a MixedRun, schedules its
// plays, stops and switches by frame number in the callback given to play(), then reads the result
// with rms() and onset(). Frames count from 1, so what happens at frame f is heard from (f - 1) /
// 60 s. Measuring windows keep clear of the expected starts and ends, so that mixing delay does
// not decide a test.
constexpr float DT = 1.0f / 60.0f;
constexpr int RATE = LoopbackAudio::SAMPLE_RATE;
// The mixer dithers its 16-bit output, so silence is a level of about one step, not zero.
constexpr double SILENCE = 1e-3;

// A mono 16-bit sine at 440 Hz. Every length used here holds whole cycles (0.1 s is 44 of them),
// so a loop joins end to start without a jump.
engine::AudioClip tone(double seconds, float amplitude = 0.5f) {
    engine::AudioClip clip;
    clip.sampleRate = 44100;
    auto n = static_cast<int>(seconds * clip.sampleRate);
    for (int i = 0; i < n; ++i)
        clip.samples.push_back(static_cast<std::int16_t>(
            amplitude * 32767 * std::sin(2 * std::numbers::pi * 440 * i / clip.sampleRate)));
    return clip;
}

struct MixedRun {
    engine::World world;
    engine::AudioSource* source;
    // Declared after the world, so it is destroyed first, while the sources it mixes still exist.
    std::unique_ptr<LoopbackAudio> audio;
    MixedRun() {
        source = &world.createObject("sfxSource").add<engine::AudioSource>();
        std::string error;
        audio = LoopbackAudio::open(&error);
        EXPECT_NE(audio, nullptr) << error;
    }
    // Steps `frames` frames, calling `atFrame` before each, mixing each frame's sound.
    void play(int frames, const std::function<void(int)>& atFrame) {
        HeadlessRunner runner(world, DT);
        for (int f = 1; f <= frames; ++f) {
            // The callback comes before the step and the mix after it, so a sound started at frame
            // f is already in that frame's slice of samples.
            atFrame(f);
            runner.step();
            audio->mixFrame(world, DT);
        }
    }
    // Root mean square of the left channel between two times in seconds.
    double rms(double from, double to) const {
        const auto& s = audio->samples();
        // Samples are interleaved stereo: a time becomes a frame index, then doubles to land on an
        // even index, the left channel. Adding 2 in the loop stays on that side.
        auto a = static_cast<size_t>(from * RATE) * 2, b = static_cast<size_t>(to * RATE) * 2;
        // A window should lie inside the time played: one that reaches past the end is cut short,
        // and one left with no samples reads as 0, the same as silence.
        b = std::min(b, s.size());
        double sum = 0;
        size_t n = 0;
        for (size_t i = a; i < b; i += 2, ++n) sum += static_cast<double>(s[i]) * s[i];
        return n ? std::sqrt(sum / static_cast<double>(n)) / 32768.0 : 0;
    }
    // The first time the left channel leaves silence.
    double onset() const {
        const auto& s = audio->samples();
        // A threshold of 200 is about 0.006 of full scale, well over the dither, yet a
        // half-amplitude tone passes it within its first few samples. A run that never does gives
        // -1.
        for (size_t i = 0; i < s.size(); i += 2)
            if (std::abs(s[i]) > 200) return static_cast<double>(i / 2) / RATE;
        return -1;
    }
};

TEST(LoopbackAudioTest, MixesExactlyTheGameTimeThatPassed) {
    MixedRun run;
    run.play(90, [](int) {});
    // 90 frames are 1.5 s, and the final 2 counts both channels.
    EXPECT_EQ(run.audio->samples().size(), static_cast<size_t>(RATE * 90 / 60) * 2);
    EXPECT_LT(run.rms(0, 1.5), SILENCE) << "nothing played, nothing heard";
}

TEST(LoopbackAudioTest, ALongRunThatKeepsNoSamplesHoldsNoneOfThem) {
    MixedRun run;
    run.audio->keepSamples(false);
    engine::AudioClip clip = tone(0.5);
    run.play(3000, [&](int f) {
        // Fires at frames 1, 61, 121 and so on, so the mixer has real sound to throw away in each
        // of the 50 seconds.
        if (f % 60 == 1) run.source->playOneShot(&clip);
    });
    EXPECT_EQ(run.audio->mixedFrames(), static_cast<long long>(RATE) * 50);
    EXPECT_TRUE(run.audio->samples().empty());
    // An emptied vector can still hold its memory, so the size alone would not show that nothing
    // was stored.
    EXPECT_EQ(run.audio->samples().capacity(), 0u) << "50 s of sound would be 9.6 MB";
}

TEST(LoopbackAudioTest, AOneShotStartsOnItsFrameAndLastsItsLength) {
    MixedRun run;
    engine::AudioClip clip = tone(0.2);
    run.play(60, [&](int f) {
        if (f == 10) run.source->playOneShot(&clip);
    });
    // Played during frame 10, heard from the mix after it: from 9/60 s to 10/60 s on.
    EXPECT_NEAR(run.onset(), 10.0 * DT, DT + 0.002);
    // The clip sounds from about 0.15 s to 0.35 s. This window lies inside that, and the silent
    // one starts 0.1 s after its end.
    EXPECT_GT(run.rms(0.2, 0.3), 0.1);
    EXPECT_LT(run.rms(0.45, 1.0), SILENCE) << "a one-shot ends with its clip";
}

TEST(LoopbackAudioTest, OneShotVolumeScalesTheSound) {
    engine::AudioClip clip = tone(0.3);
    // Each measurement gets a fresh world and mixer, so no sound is left over from the one before.
    auto level = [&](float sourceVolume, float scale) {
        MixedRun run;
        run.source->volume = sourceVolume;
        run.play(30, [&](int f) {
            if (f == 1) run.source->playOneShot(&clip, scale);
        });
        return run.rms(0.1, 0.25);
    };
    // Dividing by the full-volume level cancels whatever fixed gain the mixer applies, leaving
    // volume times scale: 0.5 and 0.5 must give about 0.25.
    double full = level(1, 1);
    ASSERT_GT(full, 0.05);
    const std::pair<float, float> cases[] = {{0.5f, 1}, {1, 0.5f}, {0.5f, 0.5f}, {0.25f, 1}};
    for (auto [volume, scale] : cases)
        EXPECT_NEAR(level(volume, scale) / full, volume * scale, 0.03)
            << "volume " << volume << " scale " << scale;
}

TEST(LoopbackAudioTest, OneShotsOverlap) {
    engine::AudioClip clip = tone(0.5);
    MixedRun single, twice;
    single.play(40, [&](int f) {
        if (f == 1) single.source->playOneShot(&clip);
    });
    twice.play(40, [&](int f) {
        // Frame 13 is 0.2 s in, exactly 88 cycles of the tone, so the second copy is in step with
        // the first and adds to it instead of cancelling.
        if (f == 1 || f == 13) twice.source->playOneShot(&clip);
    });
    // After the second start both sound at once: louder than one alone.
    EXPECT_GT(twice.rms(0.3, 0.45), single.rms(0.3, 0.45) * 1.2);
}

TEST(LoopbackAudioTest, ALoopingSourcePlaysPastItsClipUntilStopped) {
    MixedRun run;
    engine::AudioClip clip = tone(0.1);
    run.source->clip = &clip;
    run.source->setLoop(true);
    run.play(120, [&](int f) {
        // Started at 0.067 s, a single pass would be over by 0.167 s, so sound after 0.8 s can
        // only come from looping. The stop falls at about 1.48 s.
        if (f == 5) run.source->play();
        if (f == 90) run.source->stop();
    });
    EXPECT_GT(run.rms(0.8, 1.4), 0.1) << "still sounding many clip lengths on";
    EXPECT_LT(run.rms(1.55, 2.0), SILENCE) << "silent after stop";
}

TEST(LoopbackAudioTest, ALoopThatHasLoopedSoundsToTheEndOfItsPassWhenLoopingStops) {
    MixedRun run;
    engine::AudioClip clip = tone(0.5);
    run.source->clip = &clip;
    run.source->setLoop(true);
    // Played at frame 1 (t = 0), switched off at frame 76 (1.25 s), in its third pass.
    run.play(120, [&](int f) {
        if (f == 1) run.source->play();
        if (f == 76) run.source->setLoop(false);
    });
    EXPECT_GT(run.rms(1.3, 1.45), 0.1) << "not cut off when looping stops";
    // The third pass runs from 1.0 s to 1.5 s. Had looping gone on, a fourth would fill this
    // window.
    EXPECT_LT(run.rms(1.6, 2.0), SILENCE) << "silent once the pass has ended";
}

TEST(LoopbackAudioTest, PlayRestartsFromTheStart) {
    MixedRun run;
    engine::AudioClip clip = tone(0.3);
    run.source->clip = &clip;
    run.play(60, [&](int f) {
        if (f == 1 || f == 12) run.source->play();
    });
    // Restarted at frame 12, it sounds until 12/60 + 0.3 s, past the first play's end.
    EXPECT_GT(run.rms(0.35, 0.45), 0.1);
    // A second play queued behind the first would last until 0.6 s and break this silence. A true
    // restart is over before 0.5 s.
    EXPECT_LT(run.rms(0.55, 1.0), SILENCE);
}

TEST(LoopbackAudioTest, AnInactiveSourceFallsSilent) {
    MixedRun run;
    engine::AudioClip clip = tone(1.0);
    run.source->clip = &clip;
    run.play(60, [&](int f) {
        if (f == 1) run.source->play();
        // Frame 20 is about 0.32 s, while the clip itself lasts 1 s, so the later silence comes
        // from deactivation and not from the clip's end.
        if (f == 20) run.source->object().setActive(false);
    });
    EXPECT_GT(run.rms(0.1, 0.3), 0.1);
    EXPECT_LT(run.rms(0.4, 1.0), SILENCE);
}

TEST(LoopbackAudioTest, RunsAreReproducible) {
    engine::AudioClip clip = tone(0.2);
    auto once = [&] {
        MixedRun run;
        run.play(40, [&](int f) {
            // Starts come every 7 frames (0.117 s) with a 0.2 s clip, so neighbours overlap, at
            // scales that vary between 0.3, 0.6 and 0.9.
            if (f % 7 == 1) run.source->playOneShot(&clip, 0.3f * static_cast<float>(f % 3 + 1));
        });
        return run.audio->samples();
    };
    // Compares every sample of both channels, so the dither must repeat exactly as well.
    EXPECT_EQ(once(), once());
}

} // namespace
} // namespace platform
