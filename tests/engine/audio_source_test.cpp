// A sound source's playback clock: looping switched on and off while a clip plays.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

constexpr float DT = 1.0f / 60.0f;

// 1000 samples at 1000 a second last exactly one second, so whole seconds of play are the ends of
// passes.
AudioClip secondLong() {
    AudioClip clip;
    clip.sampleRate = 1000;
    clip.samples.assign(1000, 1);
    return clip;
}

// Steps the world until `seconds` of game time have passed since it began.
void stepTo(World& world, double seconds) {
    while (world.clock().time + DT / 2 < seconds) world.step(DT);
}

TEST(AudioSourceLooping, SwitchedOffItPlaysThePassUnderWayToItsEnd) {
    struct Case {
        const char* what;
        double switchedOffAt; // seconds after play() of a one-second looping clip
        double endsAt;
    };
    // Each end is the next whole second after the switch: looping stopped at 2.5 lets the third
    // pass, from 2 to 3, finish.
    const Case cases[] = {
        {"before the first pass ends", 0.4, 1.0},
        {"after looping twice", 2.5, 3.0},
        {"after looping many times", 40.2, 41.0},
    };
    for (const Case& c : cases) {
        World world;
        AudioClip clip = secondLong();
        auto& source = world.createObject("music").add<AudioSource>();
        source.clip = &clip;
        source.setLoop(true);
        source.play();
        // stepTo counts from the world's beginning. That equals time since play() here because the
        // source starts before the first step.
        stepTo(world, c.switchedOffAt);
        source.setLoop(false);
        EXPECT_TRUE(source.isPlaying()) << c.what << ": not cut off when looping stops";
        // The checks stand 0.05 seconds, three frames, either side of the end, so rounding to a
        // frame cannot decide them.
        stepTo(world, c.endsAt - 0.05);
        EXPECT_TRUE(source.isPlaying()) << c.what;
        EXPECT_NEAR(source.playbackTime(), 0.95, 0.02) << c.what << ": the same pass goes on";
        stepTo(world, c.endsAt + 0.05);
        EXPECT_FALSE(source.isPlaying()) << c.what << ": ends with its pass";
    }
}

TEST(AudioSourceLooping, SwitchedOnItKeepsAnEndedClipStoppedAndAPlayingOneGoing) {
    World world;
    AudioClip clip = secondLong();
    auto& source = world.createObject("music").add<AudioSource>();
    source.clip = &clip;
    source.play();
    stepTo(world, 1.5);
    ASSERT_FALSE(source.isPlaying());
    source.setLoop(true);
    EXPECT_FALSE(source.isPlaying()) << "looping does not bring back a clip that has ended";

    // Looping goes off again so that the second play() starts as a single pass and is switched
    // over halfway.
    source.setLoop(false);
    source.play();
    stepTo(world, 2.0);
    source.setLoop(true);
    stepTo(world, 4.2);
    EXPECT_TRUE(source.isPlaying());
    // The second play() began at 1.5, so at 4.2 it has run 2.7 seconds and is 0.7 into its third
    // pass. Counting from the world's start would give 0.2.
    EXPECT_NEAR(source.playbackTime(), 0.7, 0.02) << "timed from its own start";
}

} // namespace
} // namespace engine
