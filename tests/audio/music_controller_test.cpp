// The music by level: track choice, fades of a fixed step per frame, intros, and the credits.
#include "audio/AudioComponents.h"
#include "audio/MusicController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/PrefsStore.h"
#include "engine/scene/World.h"
#include "flow/Configuration.h"
#include "flow/MainController.h"
#include "platform/headless/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace audio {
namespace {

// Drives the music controller frame by frame in a headless world and checks what its audio source
// does: which clip is set, how loud it is, whether it loops and how often it was started. Each
// test builds its own rig, picks a level and then steps frames, because choosing a level settles
// the track number and looping at once while clips and volumes change only as frames run. Play
// counts tell a restarted clip from one that merely went on. The twenty tracks cover 120 levels at
// six levels each.
constexpr int TRACKS = 20;

// A clip of constant samples at 1000 a second, which keeps even long clips small: 0.5 seconds
// gives 500 samples, 30 seconds gives 30000.
engine::AudioClip clipOf(const std::string& name, double seconds) {
    engine::AudioClip clip;
    clip.name = name;
    clip.sampleRate = 1000;
    clip.samples.assign(static_cast<size_t>(seconds * clip.sampleRate), 1000);
    return clip;
}

// The persistent controller object as the bootstrap scene makes it, in the scene "MainGame".
class MusicRig {
public:
    // The scene is loaded before the object is made, and the object is then kept across loads, so
    // a test can move to "Title" and still watch the same source. Both scenes are empty, as only
    // their names matter. Frames last a sixtieth of a second.
    MusicRig() : runner(world, 1.0f / 60.0f) {
        world.setPrefs(&prefs);
        world.registerScene("MainGame", [](engine::World&) {});
        world.registerScene("Title", [](engine::World&) {});
        world.loadSceneNow("MainGame");
        engine::SceneObject& o = world.createObject("_MainGameController");
        world.keepAcrossLoads(o);
        game = &o.add<flow::MainController>();
        game->setEnabled(false); // only its current level matters here
        config = &o.add<flow::Configuration>();
        source = &o.add<engine::AudioSource>();
        source->setLoop(true);
        // Starting silent lets the first track's rise be measured from zero.
        source->volume = 0;
        music = &o.add<MusicController>();
        for (int i = 0; i < TRACKS; ++i) {
            mains[i] = clipOf("main" + std::to_string(i), 30);
            intros[i] = clipOf("intro" + std::to_string(i), 0.5);
            // The controller is given addresses inside this rig, so a rig must stay where it was
            // built: a copy's controller would not point at the copy's clips.
            music->music.push_back(&mains[i]);
            // The two lists run in parallel by track number, and a null entry means the track has
            // no intro. Tests fill in single entries before entering a level.
            music->introMusic.push_back(nullptr);
        }
        music->creditsSong = &credits;
    }

    // Tracks count from 0, so track 6 is the one for levels 37 to 42.
    void withIntro(int track) { music->introMusic[static_cast<size_t>(track)] = &intros[track]; }
    // Runs no frame: the track number and looping can be read straight afterwards, but the source
    // keeps its old clip until the next steps.
    void enterLevel(int level) {
        game->currentLevel = level;
        music->CheckCurrentLevel();
    }
    // Steps until the source's clip is `clip`; the number of frames it took, or -1.
    int stepUntilClip(const engine::AudioClip* clip, int maxFrames = 200) {
        for (int f = 1; f <= maxFrames; ++f) {
            // The step comes before the comparison, so the smallest answer is 1, even for a clip
            // that was already set.
            runner.step();
            if (source->clip == clip) return f;
        }
        return -1;
    }
    // Thirty frames cover one start from silence, a frame to set the clip and twenty to reach full
    // volume. Changing from one audible track to another takes about forty and would not be
    // finished.
    void settle() { runner.step(30); }

    // Declared ahead of the runner because members are built in this order and the runner is
    // constructed from the world.
    engine::World world;
    engine::PrefsStore prefs;
    platform::HeadlessRunner runner;
    flow::MainController* game = nullptr;
    flow::Configuration* config = nullptr;
    engine::AudioSource* source = nullptr;
    MusicController* music = nullptr;
    engine::AudioClip mains[TRACKS];
    engine::AudioClip intros[TRACKS];
    engine::AudioClip credits = clipOf("credits", 40);
};

TEST(MusicTrackChoice, SixLevelsToATrackAndOneShotTracksDoNotLoop) {
    struct Case {
        int level;
        int track;
        bool loop;
    };
    const Case cases[] = {{1, 0, true},
                          {6, 0, true},
                          {7, 1, true},
                          {36, 5, true},
                          {37, 6, false},
                          {42, 6, false},
                          {43, 7, true},
                          {67, 11, false},
                          {72, 11, false},
                          {120, 19, true},
                          // Beyond the tracks the last one plays; looping was chosen first.
                          {121, 19, true},
                          {127, 19, false}};
    for (const Case& c : cases) {
        // A fresh rig for each case, so that looping left by one level cannot pass for the choice
        // made at the next.
        MusicRig rig;
        rig.enterLevel(c.level);
        // The track is (level - 1) / 6 rounded down and held to 19: level 37 gives 36 / 6 = 6, and
        // level 127 gives 126 / 6 = 21, which becomes 19. Level 127 does not loop although level
        // 120 on the same track does, so looping goes by the number before it is held.
        EXPECT_EQ(rig.music->nextTrack, c.track) << "level " << c.level;
        EXPECT_EQ(rig.source->looping(), c.loop) << "level " << c.level;
    }
}

TEST(MusicFades, TheFirstTrackRisesByOneTwentiethPerFrame) {
    MusicRig rig;
    rig.enterLevel(1);
    rig.runner.step();
    EXPECT_EQ(rig.source->clip, &rig.mains[0]);
    EXPECT_TRUE(rig.source->isPlaying());
    // The frame that sets the clip leaves the volume at zero; the rise begins one frame later,
    // which is why the count below starts after this step.
    EXPECT_FLOAT_EQ(rig.source->volume, 0);
    for (int f = 1; f <= 20; ++f) {
        rig.runner.step();
        EXPECT_NEAR(rig.source->volume, 0.05f * static_cast<float>(f), 1e-5f) << "frame " << f;
    }
    rig.runner.step();
    EXPECT_FLOAT_EQ(rig.source->volume, 1) << "never above the music volume";
}

TEST(MusicFades, ANewTrackFadesTheOldOneOutFirst) {
    MusicRig rig;
    rig.enterLevel(6);
    rig.settle();
    ASSERT_FLOAT_EQ(rig.source->volume, 1);
    rig.enterLevel(7);
    float last = 1;
    int frames = 0;
    while (rig.source->clip == &rig.mains[0] && frames < 40) {
        rig.runner.step();
        ++frames;
        // The frame that swaps the clip is left out of the fade check, since the new clip starts
        // from zero instead of one step below the old volume.
        if (rig.source->clip == &rig.mains[0]) {
            EXPECT_NEAR(rig.source->volume, last - 0.05f, 1e-5f) << "frame " << frames;
            last = rig.source->volume;
        }
    }
    // Twenty steps of 0.05 reach zero; float rounding may need one more frame.
    EXPECT_GE(frames, 20);
    EXPECT_LE(frames, 21);
    EXPECT_EQ(rig.source->clip, &rig.mains[1]);
    EXPECT_FLOAT_EQ(rig.source->volume, 0);
    rig.runner.step(5);
    EXPECT_NEAR(rig.source->volume, 0.25f, 1e-5f);
}

TEST(MusicFades, TheSameTrackGoesOnWithoutAFade) {
    MusicRig rig;
    rig.enterLevel(7);
    rig.settle();
    auto plays = rig.source->playCount();
    // Levels 7 and 8 both fall on track 1: 6 / 6 and 7 / 6 each round down to 1.
    rig.enterLevel(8);
    for (int f = 0; f < 30; ++f) {
        rig.runner.step();
        EXPECT_FLOAT_EQ(rig.source->volume, 1);
    }
    EXPECT_EQ(rig.source->clip, &rig.mains[1]);
    EXPECT_EQ(rig.source->playCount(), plays) << "not restarted";
}

TEST(MusicFades, TheVolumeFollowsTheMusicSetting) {
    MusicRig rig;
    rig.prefs.setFloat("musicVolume", 0.3f);
    rig.enterLevel(1);
    rig.settle();
    EXPECT_FLOAT_EQ(rig.source->volume, 0.3f);
    // The drop from 0.3 to 0.1 has to happen in one frame, where steps of 0.05 would need four.
    rig.config->ChangeMusicVolume(0.1f);
    rig.runner.step();
    EXPECT_FLOAT_EQ(rig.source->volume, 0.1f) << "falls at once to a lowered setting";
}

TEST(MusicFades, SilentOutsideTheGameScene) {
    MusicRig rig;
    rig.enterLevel(1);
    rig.settle();
    rig.world.loadSceneNow("Title");
    // One frame takes the volume from 1 to 0 without a fade, and the ten after it show that the
    // usual rise does not start again here.
    rig.runner.step();
    EXPECT_FLOAT_EQ(rig.source->volume, 0);
    rig.runner.step(10);
    EXPECT_FLOAT_EQ(rig.source->volume, 0);
}

TEST(MusicSwap, AMoveFadesALoopingIntroAndItsEndStartsTheMainClip) {
    // A move of ten frames or more fades the intro to silence.
    for (int moveFrames : {3, 5, 10, 15}) {
        MusicRig rig;
        rig.withIntro(0);
        rig.prefs.setFloat("musicVolume", 0.5f);
        rig.enterLevel(1);
        rig.runner.step();
        ASSERT_EQ(rig.source->clip, &rig.intros[0]);
        // Thirty more frames last as long as the half-second intro, so one that played only once
        // would have stopped by now.
        rig.runner.step(30);
        EXPECT_TRUE(rig.source->isPlaying()) << "the intro loops until the first move";
        // The intro fades from the player's volume 0.5 in steps of 0.1 while the dice move.
        for (int f = 0; f < moveFrames; ++f) {
            rig.music->StartSwapping();
            rig.runner.step();
        }
        // From 0.5, three frames leave 0.2 and five reach zero; ten and fifteen show that the
        // volume stays at zero and does not go negative.
        EXPECT_NEAR(rig.source->volume,
                    std::max(0.0f, 0.5f - 0.1f * static_cast<float>(moveFrames)), 1e-5f)
            << moveFrames << " frames";
        // The swap takes effect inside the call, so the clip and volume are checked before another
        // frame runs. It sets the volume to 1 whatever the setting is, and the next frame brings
        // it down to 0.5.
        rig.music->SwapSong();
        EXPECT_EQ(rig.source->clip, &rig.mains[0]);
        EXPECT_FLOAT_EQ(rig.source->volume, 1);
        EXPECT_FALSE(rig.music->startSwapping);
        rig.runner.step();
        EXPECT_FLOAT_EQ(rig.source->volume, 0.5f) << "held at the setting from the next frame";
        // Later moves change nothing.
        auto plays = rig.source->playCount();
        rig.music->StartSwapping();
        rig.music->SwapSong();
        rig.runner.step(3);
        EXPECT_FALSE(rig.music->startSwapping);
        EXPECT_EQ(rig.source->playCount(), plays);
        EXPECT_FLOAT_EQ(rig.source->volume, 0.5f);
    }
}

TEST(MusicSwap, MovesChangeNothingOnATrackWithoutIntro) {
    MusicRig rig;
    rig.enterLevel(1);
    rig.settle();
    auto plays = rig.source->playCount();
    for (int f = 0; f < 5; ++f) {
        rig.music->StartSwapping();
        rig.runner.step();
    }
    rig.music->SwapSong();
    // An unchanged play count rules out a restart of the same clip, which comparing clips alone
    // would miss.
    EXPECT_EQ(rig.source->playCount(), plays);
    EXPECT_FLOAT_EQ(rig.source->volume, 1);
}

TEST(MusicSwap, AOneShotIntroPlaysOnceThenTheMainClipLoops) {
    MusicRig rig;
    rig.withIntro(6);
    rig.enterLevel(37);
    EXPECT_EQ(rig.stepUntilClip(&rig.intros[6]), 1);
    EXPECT_FALSE(rig.source->looping());
    // A move neither fades nor swaps a one-shot intro.
    rig.music->StartSwapping();
    rig.music->SwapSong();
    EXPECT_FALSE(rig.music->startSwapping);
    EXPECT_EQ(rig.source->clip, &rig.intros[6]);
    int frames = rig.stepUntilClip(&rig.mains[6]);
    // Half a second is thirty frames at sixty a second; the margin of two allows for the frame in
    // which the intro starts and the one in which its end is noticed.
    EXPECT_NEAR(frames, 30, 2) << "the half-second intro ends by itself";
    EXPECT_TRUE(rig.source->looping());
    EXPECT_TRUE(rig.source->isPlaying());

    // Level 38 keeps the track but switches looping off: the main clip ends, then loops.
    rig.enterLevel(38);
    EXPECT_FALSE(rig.source->looping());
    auto plays = rig.source->playCount();
    // Thirty-one seconds run past the end of the 30 second main clip. Going round in a loop does
    // not count as a play, so the one extra play is the controller starting the clip again, this
    // time looping.
    rig.runner.stepSeconds(31);
    EXPECT_EQ(rig.source->playCount(), plays + 1);
    EXPECT_EQ(rig.source->clip, &rig.mains[6]);
    EXPECT_TRUE(rig.source->looping());
}

// A track that has played long enough to loop fades out whole when the next level changes
// track, whichever way the player crosses, one-shot intro tracks (37-42, 67-72) included.
TEST(MusicFades, EveryTrackChangeFadesAClipThatHasLooped) {
    // Covers the 19 boundaries between tracks, from 6|7 to 114|115, each in both directions. For 6
    // these are level 6 to 7 and level 7 to 6.
    for (int last = 6; last < 120; last += 6) {
        for (bool forward : {true, false}) {
            MusicRig rig;
            rig.withIntro(6);
            rig.withIntro(11);
            const int from = forward ? last : last + 1, to = forward ? last + 1 : last;
            const std::string crossing = std::to_string(from) + " to " + std::to_string(to);
            rig.enterLevel(from);
            rig.runner.stepSeconds(65); // past its intro and round its 30 s main clip twice
            engine::AudioClip* old = rig.source->clip;
            ASSERT_TRUE(rig.source->isPlaying()) << crossing;
            ASSERT_FLOAT_EQ(rig.source->volume, 1) << crossing;
            rig.enterLevel(to);
            int frames = 0;
            while (rig.source->clip == old && frames < 40) {
                rig.runner.step();
                ++frames;
                if (rig.source->clip == old) {
                    // Entering a one-shot track turns looping off while the old clip is still
                    // sounding, so a clip that has already gone round must keep playing until its
                    // fade is done.
                    EXPECT_TRUE(rig.source->isPlaying()) << crossing << ", frame " << frames;
                }
            }
            EXPECT_GE(frames, 20) << crossing << ": a fade, not a cut";
            EXPECT_LE(frames, 21) << crossing;
            EXPECT_FLOAT_EQ(rig.source->volume, 0) << crossing;
            EXPECT_TRUE(rig.source->isPlaying()) << crossing;
        }
    }
}

// Within a one-shot intro track each level switches looping off again: the tune plays on to
// the end of its pass and only then starts over.
TEST(MusicSwap, ALevelInsideAOneShotTrackLetsTheLoopedTuneFinish) {
    for (int level : {38, 42, 68, 72}) {
        MusicRig rig;
        rig.enterLevel(level - 1);
        rig.runner.stepSeconds(70); // the main clip (30 s) has looped
        const engine::AudioClip* main = rig.source->clip;
        // The level before is on the same track: 37 and 41 give track 6, 67 and 71 give track 11.
        // With no intros set, the main clip is the first to play.
        ASSERT_EQ(main, &rig.mains[(level - 1) / 6]);
        const auto plays = rig.source->playCount();
        const double into = rig.source->playbackTime();
        rig.enterLevel(level);
        // After 70 seconds the 30 second clip is about 10 seconds into its third pass, so roughly
        // 19 more bring it to second 29, just short of its end. The two seconds stepped later
        // carry it over.
        rig.runner.stepSeconds(29 - into);
        EXPECT_EQ(rig.source->playCount(), plays) << "level " << level << ": not restarted";
        EXPECT_TRUE(rig.source->isPlaying()) << "level " << level;
        EXPECT_FLOAT_EQ(rig.source->volume, 1) << "level " << level;
        rig.runner.stepSeconds(2);
        EXPECT_EQ(rig.source->playCount(), plays + 1) << "level " << level << ": then again";
        EXPECT_EQ(rig.source->clip, main);
        EXPECT_TRUE(rig.source->looping());
    }
}

TEST(MusicCredits, TheCreditsSongReplacesTheMusicAndTheOldClipReturns) {
    MusicRig rig;
    rig.prefs.setFloat("musicVolume", 0.8f);
    rig.enterLevel(115);
    rig.settle();
    ASSERT_EQ(rig.source->clip, &rig.mains[19]);
    rig.music->SwapToCredits();
    // The clip to come back to is remembered as soon as the credits are asked for, before the fade
    // has begun.
    EXPECT_EQ(rig.music->previousSound, &rig.mains[19]);
    int frames = rig.stepUntilClip(&rig.credits);
    EXPECT_GE(frames, 16);
    EXPECT_LE(frames, 17) << "0.8 falls to zero in sixteen steps of 0.05";
    EXPECT_FLOAT_EQ(rig.source->volume, 0);
    // Neither a track change nor the scene interrupts the credits.
    rig.enterLevel(1);
    rig.runner.step(30);
    EXPECT_EQ(rig.source->clip, &rig.credits);
    EXPECT_FLOAT_EQ(rig.source->volume, 0.8f);

    rig.music->SwapToNormal();
    // Taken before any frame runs, as the old clip is only started again once the credits song has
    // faded out.
    auto plays = rig.source->playCount();
    frames = rig.stepUntilClip(&rig.mains[19]);
    EXPECT_GE(frames, 16);
    EXPECT_LE(frames, 17);
    EXPECT_EQ(rig.source->playCount(), plays + 1) << "started again from its beginning";
    EXPECT_FALSE(rig.music->swappingFromCredits);
    // The track change asked for during the credits happens now.
    EXPECT_EQ(rig.stepUntilClip(&rig.mains[0]), 1);
    rig.settle();
    EXPECT_FLOAT_EQ(rig.source->volume, 0.8f);
}

TEST(MusicCredits, TheSongGoesRoundOnAOneShotTrackAndNoTrackStartsUnderIt) {
    // The credits opened from the menu while a one-shot track plays: its looping is off.
    MusicRig rig;
    rig.withIntro(6);
    rig.enterLevel(37);
    rig.settle();
    ASSERT_FALSE(rig.source->looping());
    // The half-second intro is still the current clip at this point, so it is the one that has to
    // return after the credits.
    rig.music->SwapToCredits();
    ASSERT_GT(rig.stepUntilClip(&rig.credits), 0);
    // The song has to go round although the source was not looping when the credits were opened;
    // otherwise it would end after 40 of these 45 seconds.
    rig.runner.stepSeconds(45); // past the end of the forty-second song
    EXPECT_EQ(rig.source->clip, &rig.credits) << "no level track under the credits";
    EXPECT_TRUE(rig.source->isPlaying());

    rig.music->SwapToNormal();
    ASSERT_GT(rig.stepUntilClip(&rig.intros[6]), 0);
    EXPECT_FALSE(rig.source->looping()) << "the one-shot intro plays once, as before the credits";
    // The limit of 120 frames leaves ample room for the intro's thirty; a result of -1 would mean
    // the main clip never followed.
    EXPECT_GT(rig.stepUntilClip(&rig.mains[6], 120), 0) << "then the main clip follows";
    EXPECT_TRUE(rig.source->looping());
}

} // namespace
} // namespace audio
