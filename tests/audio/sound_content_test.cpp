// The generated sounds as the game loads them: every clip decodes, is audible through the real
// mixer, and the music loops are long enough and meet their own start without a jump.
#include "audio/AudioComponents.h"
#include "audio/MusicController.h"
#include "audio/SFXControl.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ResourceManifest.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneFile.h"
#include "engine/scene/World.h"
#include "flow/GameLaunch.h"
#include "flow/GameScenes.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/LoopbackAudio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace audio {
namespace {

// Loads the real content folder and checks the sounds as data: levels, format, length and loop
// seams. The fixture reads only the sound manifest, while the last two tests load all game
// resources and a scene, to see which clips the music and effects components were given. Music
// stays undecoded until something needs it, and asking for its length is enough to decode it, so
// tests that read samples first call length() or ensureDecoded(). Loudness comes from rms and loop
// joins from expectSeamless.
const std::filesystem::path CONTENT = std::filesystem::path(PEBBLIX_SOURCE_DIR) / "content";

class SoundContent : public testing::Test {
protected:
    // The fixture is built anew for each test, so a clip decoded in one is undecoded again in the
    // next. A fault here is fatal, and the test body is then not run.
    void SetUp() override {
        auto fault = engine::loadResourceManifest(CONTENT / "resources/sounds.json", resources);
        ASSERT_FALSE(fault) << fault->text();
    }
    engine::Resources resources;
};

// Root mean square of the samples from `from` up to `to`, as a share of full scale: samples of
// 16384 and -16384 give 0.5. The stride picks one channel out of interleaved sound, and `to` is
// cut to the size of the data. An empty range gives 0, so a clip without samples fails the
// loudness checks as silent.
double rms(const std::vector<std::int16_t>& samples, size_t from, size_t to, size_t stride) {
    double sum = 0;
    size_t n = 0;
    for (size_t i = from; i < std::min(to, samples.size()); i += stride, ++n)
        sum += static_cast<double>(samples[i]) * samples[i];
    return n ? std::sqrt(sum / static_cast<double>(n)) / 32768.0 : 0;
}

TEST_F(SoundContent, EffectsAndMusicAreAudibleThroughTheLoopbackMixer) {
    // A short effect, a music intro (Ogg) and a main loop, each played on a fresh source.
    for (const char* path :
         {"Sounds/DiceClick", "Sounds/Stone1", "Music/Meadow1-Intro", "Music/Ember1"}) {
        engine::AudioClip* clip = resources.clip(path);
        ASSERT_NE(clip, nullptr) << path;
        engine::World world;
        auto& source = world.createObject("sfxSource").add<engine::AudioSource>();
        std::string error;
        auto mixer = platform::LoopbackAudio::open(&error);
        ASSERT_NE(mixer, nullptr) << error;
        platform::HeadlessRunner runner(world, 1.0f / 60.0f);
        // At most the first second is measured, which keeps the long music clips quick to test.
        const double seconds = std::min(clip->length(), 1.0);
        // Two frames beyond the measured time make sure the mix covers it: 0.5 seconds gives 30 +
        // 2 = 32 frames.
        const int frames = static_cast<int>(seconds * 60) + 2;
        for (int f = 1; f <= frames; ++f) {
            if (f == 1) source.playOneShot(clip);
            runner.step();
            // Mixing follows the step and uses the same frame length, so sound and world time
            // advance together.
            mixer->mixFrame(world, 1.0 / 60.0);
        }
        const auto& mixed = mixer->samples();
        // The mix interleaves two channels, so one second spans twice the sample rate; the stride
        // of 2 below then reads one channel of it.
        const auto end = static_cast<size_t>(seconds * platform::LoopbackAudio::SAMPLE_RATE) * 2;
        EXPECT_GT(rms(mixed, 0, end, 2), 0.02) << path << " is silent";
    }
}

TEST_F(SoundContent, ClipsAreMonoAtTheSharedRate) {
    for (const char* path : {"Sounds/DiceClick", "Sounds/Wind1", "Sounds/LevelSolved",
                             "Music/Title", "Music/Frost1", "Music/Credits"}) {
        engine::AudioClip* clip = resources.clip(path);
        ASSERT_NE(clip, nullptr) << path;
        // Without this the music clips would still have no samples, and their loudness would come
        // out as 0.
        clip->ensureDecoded(); // music waits for its first play
        EXPECT_EQ(clip->channels, 1) << path;
        EXPECT_EQ(clip->sampleRate, 22050) << path;
        EXPECT_GT(rms(clip->samples, 0, clip->samples.size(), 1), 0.01) << path;
    }
}

// Every sound is Ogg Vorbis (small for the browser's download); none is decoded at start-up,
// each when it is first played or measured.
TEST_F(SoundContent, SoundsAreDecodedOnlyWhenFirstNeeded) {
    for (auto [path, minSeconds] : {std::pair{"Music/Credits", 20.0}, {"Sounds/DiceClick", 0.05}}) {
        engine::AudioClip* clip = resources.clip(path);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_TRUE(clip->decodeLater) << "loading decoded " << path << " at start-up";
        EXPECT_TRUE(clip->samples.empty()) << path;
        EXPECT_GT(clip->length(), minSeconds) << path;
        EXPECT_FALSE(clip->decodeLater) << path;
    }
}

// The loop's end runs into its start: the seam is no louder a step than the music's own.
void expectSeamless(const engine::AudioClip& clip, const std::string& path) {
    // The clip must be decoded already; the callers see to that by asking for its length first.
    const auto& s = clip.samples;
    // front() and back() are undefined on an empty vector. A failure here leaves only this helper,
    // and the calling test goes on.
    ASSERT_FALSE(s.empty()) << path;
    double seam = std::abs(static_cast<double>(s.front()) - s.back()) / 32768.0;
    // Despite its name this ends up as the largest step between neighbouring samples, not an
    // average.
    double typical = 0;
    for (size_t i = 1; i < s.size(); ++i)
        typical = std::max(typical, std::abs(static_cast<double>(s[i]) - s[i - 1]) / 32768.0);
    EXPECT_LE(seam, typical) << path;
    // A clip with one loud click inside would allow an equally large seam by the check above, so
    // the seam is also held below a tenth of full scale.
    EXPECT_LT(seam, 0.1) << path;
}

TEST_F(SoundContent, TitleAndCreditsLoopsAreLongAndMeetTheirStart) {
    // The first pair is spelled out so that the list has a type; the second takes it from there.
    for (auto [path, minSeconds] : {std::pair{"Music/Title", 8.0}, {"Music/Credits", 20.0}}) {
        engine::AudioClip* clip = resources.clip(path);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_GE(clip->length(), minSeconds) << path;
        expectSeamless(*clip, path);
    }
}

// Twenty tracks, two to a world: each its own piece, with an intro that loops until the first
// move, except the two tracks whose intro is a call that plays once.
TEST_F(SoundContent, EveryTrackHasItsOwnMusicAndIntro) {
    engine::Resources game;
    // The component types must be in the table before the scene is read, since the scene names its
    // components by them.
    flow::registerGameComponents();
    auto fault = flow::loadGameResources(flow::GameContent::inFolder(CONTENT), game);
    ASSERT_FALSE(fault) << fault->text();
    auto scene = engine::loadSceneFile(CONTENT / "scenes/Bootstrap.json", game);
    ASSERT_TRUE(scene.ok()) << scene.error->text();
    MusicController* music = nullptr;
    for (auto& root : scene.roots)
        if (!music) music = root->get<MusicController>();
    ASSERT_NE(music, nullptr);
    // The sizes are asserted because the loop below indexes both lists up to 19.
    ASSERT_EQ(music->music.size(), 20u);
    ASSERT_EQ(music->introMusic.size(), 20u);
    for (std::int32_t track = 0; track < 20; ++track) {
        const std::string name = "track " + std::to_string(track);
        engine::AudioClip* main = music->music[static_cast<size_t>(track)];
        engine::AudioClip* intro = music->introMusic[static_cast<size_t>(track)];
        ASSERT_NE(main, nullptr) << name;
        ASSERT_NE(intro, nullptr) << name;
        // Asking for the length also decodes the clip, which the seam check and the sample
        // comparison below depend on.
        EXPECT_GE(main->length(), 15) << name;
        expectSeamless(*main, name + " main");
        // A one-shot intro never runs back into its own start, so only its length is checked.
        if (MusicController::isOneShotIntroTrack(track)) {
            EXPECT_GE(intro->length(), 3) << name;
        } else {
            EXPECT_GE(intro->length(), 6) << name;
            expectSeamless(*intro, name + " intro");
        }
        // Comparing with earlier tracks alone covers each pair once, and those tracks were decoded
        // in their own pass.
        for (std::int32_t other = 0; other < track; ++other) {
            const auto* earlier = music->music[static_cast<size_t>(other)];
            EXPECT_NE(main, earlier) << name << " repeats track " << other;
            // Different clip objects could still hold the same sound, so the samples are compared
            // as well as the pointers.
            EXPECT_NE(main->samples, earlier->samples) << name << " sounds as track " << other;
        }
    }
}

TEST_F(SoundContent, TheEffectsPlayerHasEveryEventsClips) {
    engine::Resources game;
    flow::registerGameComponents();
    auto fault = flow::loadGameResources(flow::GameContent::inFolder(CONTENT), game);
    ASSERT_FALSE(fault) << fault->text();
    auto scene = engine::loadSceneFile(CONTENT / "scenes/MainGame.json", game);
    ASSERT_TRUE(scene.ok()) << scene.error->text();
    SFXControl* sfx = nullptr;
    // The effects player is looked up by its object's name, so renaming that object in the scene
    // makes this test fail.
    for (auto& root : scene.roots)
        if (root->name() == "sfxSource") sfx = root->get<SFXControl>();
    ASSERT_NE(sfx, nullptr);
    // Each list is paired with its field name, so that a failure says which one is empty or holds
    // a null clip.
    const std::pair<const char*, const std::vector<engine::AudioClip*>*> lists[] = {
        {"FireDiceSounds", &sfx->FireDiceSounds}, {"StoneDiceSounds", &sfx->StoneDiceSounds},
        {"IceSlideSounds", &sfx->IceSlideSounds}, {"WindSounds", &sfx->WindSounds},
        {"BrokenLand", &sfx->BrokenLand},         {"BrokenFall", &sfx->BrokenFall}};
    for (auto [name, clips] : lists) {
        EXPECT_FALSE(clips->empty()) << name;
        for (auto* clip : *clips) EXPECT_NE(clip, nullptr) << name;
    }
    // This must be fatal, because the next line reads both entries.
    ASSERT_EQ(sfx->TurnTileSound.size(), 2u);
    EXPECT_NE(sfx->TurnTileSound[0], sfx->TurnTileSound[1]) << "each way turns with its own";
    EXPECT_NE(sfx->gearDiceSound, nullptr);
    EXPECT_NE(sfx->diceClick, nullptr);
    // The title tune comes from its file: nothing is synthesised while the game starts.
    EXPECT_GT(game.clip("Music/Title")->length(), 8.0);
}

} // namespace
} // namespace audio
