// Settings reach the disk soon after they change, and their trouble reaches the player.
#include "../support/FileSizeLimit.h"
#include "save_test_support.h"

#include "engine/content/PrefsStore.h"
#include "engine/content/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "flow/Configuration.h"
#include "flow/ScoreKeeper.h"
#include "platform/headless/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Runs Configuration and ScoreKeeper on one object under a headless runner, and watches when
// volume changes reach the settings file. A change goes from Configuration into the PrefsStore and
// is written some frames later, so a test must step the runner before it looks at the disk.
// Trouble with the file comes back as ScoreKeeper's pending notice. start() opens the file, so a
// test that needs certain contents writes them before calling it.
struct SettingsWorld : ::testing::Test {
    savetest::ScratchFolder dir;
    engine::Resources resources;
    std::unique_ptr<engine::PrefsStore> prefs;
    engine::World world;
    platform::HeadlessRunner runner{world};
    flow::Configuration* config = nullptr;
    flow::ScoreKeeper* scores = nullptr;

    // The store is created here and not with the fixture, so that a test can plant a file first.
    // The step at the end gives both components their first frame.
    void start() {
        prefs = std::make_unique<engine::PrefsStore>(dir / "pebblix_prefs.txt");
        world.setResources(&resources);
        world.setPrefs(prefs.get());
        engine::SceneObject& holder = world.createObject("_MainGameController");
        scores = &holder.add<flow::ScoreKeeper>();
        config = &holder.add<flow::Configuration>();
        runner.step();
    }
    // The music volume the settings file holds now, as a fresh start would read it.
    float volumeOnDisk() const {
        // A second store reads the file afresh, so a value still waiting in prefs does not count.
        // -1 lies outside the volume range and marks a missing value.
        return engine::PrefsStore(dir / "pebblix_prefs.txt").getFloat("musicVolume", -1);
    }
};

TEST_F(SettingsWorld, AChangeIsOnDiskWithinHalfASecondAndADragIsWrittenTwiceASecond) {
    start();
    config->ChangeMusicVolume(0.25f);
    runner.stepSeconds(flow::Configuration::SAVE_INTERVAL);
    EXPECT_EQ(volumeOnDisk(), 0.25f) << "written while the game runs, not at exit";

    // Dragging the slider changes the value every frame for two seconds.
    int writes = 0;
    float lastOnDisk = 0.25f;
    for (int frame = 1; frame <= 120; ++frame) {
        // Each frame sets a new value, from 0.255 up to 0.85, so a write during the drag shows as
        // a change on disk.
        config->ChangeMusicVolume(0.25f + 0.005f * static_cast<float>(frame));
        runner.step();
        float now = volumeOnDisk();
        if (now != lastOnDisk) ++writes;
        lastOnDisk = now;
    }
    // Two seconds at one write per half second is about four; one either way allows for where the
    // interval starts.
    EXPECT_GE(writes, 3);
    EXPECT_LE(writes, 5) << "changes are gathered, not written every frame";
    runner.stepSeconds(flow::Configuration::SAVE_INTERVAL + 0.05f);
    EXPECT_EQ(volumeOnDisk(), 0.25f + 0.005f * 120) << "the last value follows soon after";
    EXPECT_FALSE(prefs->isDirty());
    EXPECT_EQ(dir.names(), std::vector<std::string>{"pebblix_prefs.txt"});
}

TEST_F(SettingsWorld, DamagedOrUnwritableSettingsAreToldToThePlayer) {
    // The header is valid and only the value is not a number, which is enough to have the file set
    // aside as .bak.
    dir.write("pebblix_prefs.txt", "pebblix-prefs 1\nfloat musicVolume = loud\n");
    testing::internal::CaptureStderr();
    start();
    ASSERT_NE(scores->pendingNotice(), nullptr);
    EXPECT_NE(scores->pendingNotice()->find("settings could not be read"), std::string::npos);
    EXPECT_NE(scores->pendingNotice()->find("pebblix_prefs.txt.bak"), std::string::npos)
        << *scores->pendingNotice();
    scores->dismissNotice();

    {
        testsupport::FileSizeLimit limit(8);
        ASSERT_TRUE(limit.applied());
        // Each round waits a full second, longer than the save interval, so writing is tried and
        // fails repeatedly, yet one notice must cover it all.
        for (int i = 0; i < 3; ++i) {
            config->ChangeSFXVolume(0.1f * static_cast<float>(i + 1));
            runner.stepSeconds(1);
        }
    }
    testing::internal::GetCapturedStderr();
    ASSERT_NE(scores->pendingNotice(), nullptr);
    EXPECT_NE(scores->pendingNotice()->find("settings could not be saved"), std::string::npos);
    scores->dismissNotice();
    EXPECT_EQ(scores->pendingNotice(), nullptr) << "the same trouble is told once";
    // Nothing is changed here: the value left over from the failed writes must be tried again by
    // itself.
    runner.stepSeconds(1);
    EXPECT_FALSE(prefs->isDirty()) << "written once the disk takes it again";
}

TEST_F(SettingsWorld, VolumesFromAnEditedFileStayInTheSlidersRange) {
    struct {
        const char* stored;
        float volume;
    } cases[] = {{"0.25", 0.25f}, {"-3", 0}, {"7", 1}, {"nan", 1}, {"inf", 1}, {"-inf", 1}};
    for (auto& c : cases) {
        dir.write("pebblix_prefs.txt", std::string("pebblix-prefs 1\nfloat musicVolume = ") +
                                           c.stored + "\nfloat sfxVolume = " + c.stored + "\n");
        engine::PrefsStore file(dir / "pebblix_prefs.txt");
        engine::World run;
        run.setPrefs(&file);
        auto& loaded = run.createObject("_MainGameController").add<flow::Configuration>();
        // The volumes are compared only after a frame has run, which lets Configuration start up.
        platform::HeadlessRunner(run).step();
        EXPECT_EQ(loaded.musicVolume, c.volume) << c.stored;
        EXPECT_EQ(loaded.sfxVolume, c.volume) << c.stored;
    }
}

} // namespace
