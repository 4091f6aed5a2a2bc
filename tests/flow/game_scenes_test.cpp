// The shipped scenes: from the bootstrap scene through the title into a level, straight into a
// level, and the start-up scenes coming again after progress is cleared.
#include "audio/MusicController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/PrefsStore.h"
#include "engine/content/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "flow/GameLaunch.h"
#include "flow/Configuration.h"
#include "flow/GameScenes.h"
#include "flow/Intro.h"
#include "flow/MainController.h"
#include "flow/ScoreKeeper.h"
#include "flow/TitleTune.h"
#include "level/LevelController.h"
#include "platform/headless/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using engine::SceneObject;
using flow::MainController;

namespace {

// Plays the shipped content through a headless runner. The first fixture loads the resources and
// registers the scenes itself, then enters at the bootstrap scene or straight at a level; the
// second leaves all of that to flow::launchGame. After a mouse press or a world.loadScene the
// tests step the runner before they look at the outcome. The controller is reached through the
// static MainController::instanceRef, which is shared by every test in the process.
const std::filesystem::path CONTENT = std::filesystem::path(PEBBLIX_SOURCE_DIR) / "content";

struct GameScenes : ::testing::Test {
    // Members are destroyed in reverse order, so the runner, which is bound to the world, goes
    // first, and the world goes before the preferences and resources it was given by address.
    engine::Resources resources;
    engine::PrefsStore prefs;
    engine::World world;
    platform::HeadlessRunner runner{world};

    GameScenes() {
        flow::registerGameComponents();
        world.setResources(&resources);
        world.setPrefs(&prefs);
    }

    // Loading is done here and not in the constructor because ASSERT_FALSE returns from the
    // function around it, which a constructor does not allow. A fatal failure here also keeps the
    // test body from running on half-loaded content.
    void SetUp() override {
        auto content = flow::GameContent::inFolder(CONTENT);
        auto fault = flow::loadGameResources(content, resources);
        ASSERT_FALSE(fault) << fault->text();
        fault = flow::registerGameScenes(world, content);
        ASSERT_FALSE(fault) << fault->text();
    }

    // Dereferences the static pointer as it is, so a scene that brings the controller must have
    // been started first.
    MainController& controller() const { return *MainController::instanceRef; }
    // The tag alone does not decide: the first tagged object that also carries a LevelController
    // is taken, and null comes back when there is none.
    SceneObject* activeLevelRoot() const {
        for (SceneObject* root : world.findWithTag("GameController"))
            if (root->get<level::LevelController>()) return root;
        return nullptr;
    }
};

TEST_F(GameScenes, BuildOrderStartsAtTheBootstrapScene) {
    EXPECT_EQ(world.sceneCount(), 4); // bootstrap, title, the game, the level-select view
    flow::startGame(world);
    // No step is needed here: the scene is active and its controller has set instanceRef by the
    // time startGame returns.
    EXPECT_EQ(world.activeSceneName(), flow::BOOTSTRAP_SCENE);
    ASSERT_NE(MainController::instanceRef, nullptr);
    EXPECT_NE(controller().fade, nullptr);
}

TEST_F(GameScenes, BootstrapThenTitleThenAPressIntoTheResumedLevel) {
    flow::startGame(world);
    // One step is enough to get from the bootstrap scene to the title; the next gives the title a
    // frame before its Intro is looked up.
    runner.step();
    EXPECT_EQ(world.activeSceneName(), flow::TITLE_SCENE);
    runner.step();
    auto* intro = world.findComponent<flow::Intro>();
    ASSERT_NE(intro, nullptr);

    // The press must wait for the title's guard.
    runner.tapMouse({640, 360});
    runner.step(2);
    EXPECT_FALSE(controller().willLoadScene);
    // The same press at the same point is tried twice. Right after the title appears it must leave
    // willLoadScene false; 3.1 seconds later it must be taken.
    runner.stepSeconds(3.1f);
    runner.tapMouse({640, 360});
    runner.step(2);
    EXPECT_TRUE(controller().willLoadScene);

    // The number of frames up to the scene change is left open, with a limit of 30 so that a press
    // that leads nowhere fails the test and does not hang it.
    ASSERT_TRUE(
        runner.stepUntil([&] { return world.activeSceneName() == flow::MAIN_GAME_SCENE; }, 30));
    runner.step();
    SceneObject* root = activeLevelRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "Level001");
    EXPECT_EQ(root->parent(), world.find("Levels"));
    // The fixture stores no level beforehand, so resuming comes out at level 1, and the game has
    // written that choice back.
    EXPECT_EQ(prefs.getInt("cl"), 1);
    SceneObject* card = world.find("txtLevel");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->get<engine::UiText>()->text,
              "level " + root->get<level::LevelController>()->levelName);

    // Every level file has its root under "Levels", and only the chosen one is active.
    int roots = 0;
    for (const auto& child : world.find("Levels")->children()) {
        ++roots;
        EXPECT_EQ(child->activeSelf(), child.get() == root) << child->name();
    }
    // The expected count comes from the folder itself: with 120 level files and the README there
    // are 121 entries, so 120 roots. Any other extra file put into the folder would break this
    // sum.
    EXPECT_EQ(roots, static_cast<int>(
                         std::distance(std::filesystem::directory_iterator(CONTENT / "levels"),
                                       std::filesystem::directory_iterator{})) -
                         1); // the folder's README
}

TEST_F(GameScenes, StraightIntoALevel) {
    // 0 and 121 lie just outside the accepted range. A refusal must leave the world fit for use,
    // as the next call starts level 3 in the same one.
    EXPECT_FALSE(flow::startGameAtLevel(world, 0));
    EXPECT_FALSE(flow::startGameAtLevel(world, 121));
    ASSERT_TRUE(flow::startGameAtLevel(world, 3));
    EXPECT_EQ(world.activeSceneName(), flow::MAIN_GAME_SCENE);
    runner.step();
    ASSERT_NE(activeLevelRoot(), nullptr);
    EXPECT_EQ(activeLevelRoot()->name(), "Level003");
    EXPECT_EQ(prefs.getInt("cl"), 3);
}

TEST_F(GameScenes, ReloadedStartUpScenesKeepTheFirstController) {
    ASSERT_TRUE(flow::startGameAtLevel(world, 2));
    runner.step(30);
    // This raw pointer is kept across the scene loads below, which is valid only as long as the
    // controller's object outlives them.
    MainController* first = MainController::instanceRef;
    auto* scores = first->object().get<flow::ScoreKeeper>();
    // A marker put straight into the keeper; scores count from 0, so index 1 belongs to level 2.
    // Finding 12 again after the reload shows that the keeper's state came through.
    scores->score[1] = 12;

    // Clearing progress sends the game back to the bootstrap scene.
    world.loadScene(0);
    // A loaded scene becomes active during a step, not inside loadScene. Index 0 is the first
    // scene in build order, the bootstrap scene.
    runner.step();
    EXPECT_EQ(world.activeSceneName(), flow::BOOTSTRAP_SCENE);
    runner.step(2);
    EXPECT_EQ(world.activeSceneName(), flow::TITLE_SCENE);
    EXPECT_EQ(MainController::instanceRef, first);
    EXPECT_EQ(scores->score[1], 12);
    EXPECT_EQ(first->currentLevel, 2);
    int controllers = 0;
    // The comparison adds 0 or 1 for each root, so a second controller left behind by the reloaded
    // bootstrap scene would bring the sum to 2.
    for (const auto& root : world.roots()) controllers += root->name() == "_MainGameController";
    EXPECT_EQ(controllers, 1);

    // Back into the game the old scene's title card and level are not touched.
    runner.stepSeconds(3.2f);
    runner.tapMouse({640, 360});
    ASSERT_TRUE(
        runner.stepUntil([&] { return world.activeSceneName() == flow::MAIN_GAME_SCENE; }, 40));
    runner.step();
    ASSERT_NE(activeLevelRoot(), nullptr);
    ASSERT_NE(world.find("txtLevel"), nullptr);
    // The controller is older than this scene, so both of its pointers have to be set anew on each
    // entry; if they were kept from the first visit they would refer to objects of a scene that is
    // gone.
    EXPECT_EQ(first->txtLevel, world.find("txtLevel")->get<engine::UiText>());
    EXPECT_EQ(first->currentLevelObject, activeLevelRoot());
}

TEST_F(GameScenes, EveryScenesMusicAndSoundsFollowThePlayersVolumes) {
    // Both volumes are stored before the start, so the first check covers settings read at
    // start-up; the later ones cover changes made while the game runs.
    prefs.setFloat("musicVolume", 0.25f);
    prefs.setFloat("sfxVolume", 0.5f);
    flow::startGame(world);
    runner.step(3);
    ASSERT_EQ(world.activeSceneName(), flow::TITLE_SCENE);
    auto* config = controller().object().get<flow::Configuration>();
    ASSERT_NE(config, nullptr);

    // The tune of the screen, and every other source there, under the player's settings.
    auto expectFollowed = [&](const char* musicObject, float music, float sfx) {
        // An ASSERT inside this lambda leaves only the lambda; the test itself carries on with its
        // next line.
        SceneObject* tune = world.find(musicObject);
        ASSERT_NE(tune, nullptr) << musicObject;
        auto* tuneSource = tune->get<engine::AudioSource>();
        EXPECT_TRUE(tuneSource->isPlaying()) << musicObject;
        EXPECT_GT(tuneSource->volume, 0) << musicObject;
        // The tune is held to a range, not an exact value, because it may play below the player's
        // setting: further down, a setting of 0.5 goes with a tune at 0.35.
        EXPECT_LE(tuneSource->volume, music) << musicObject;
        world.forEachActive([&](SceneObject& o) {
            auto* source = o.get<engine::AudioSource>();
            // Objects with a MusicController are left out since they are music too and need not
            // match the effects volume.
            if (source && source != tuneSource && !o.get<audio::MusicController>()) {
                EXPECT_FLOAT_EQ(source->volume, sfx) << o.name();
            }
        });
    };
    expectFollowed("TitleMusic", 0.25f, 0.5f);
    config->ChangeMusicVolume(0.1f);
    config->ChangeSFXVolume(0.2f);
    runner.step();
    expectFollowed("TitleMusic", 0.1f, 0.2f);
    // Silence is checked by itself because expectFollowed demands a volume above 0.
    config->ChangeMusicVolume(0);
    runner.step();
    EXPECT_EQ(world.find("TitleMusic")->get<engine::AudioSource>()->volume, 0);

    // A press past the title's guard fades its tune out, frame by frame, from where it stands.
    config->ChangeMusicVolume(0.5f);
    runner.stepSeconds(3.1f);
    runner.tapMouse({640, 360});
    runner.step(6);
    const float fading = world.find("TitleMusic")->get<engine::AudioSource>()->volume;
    // Six steps at 0.02 each could take 0.35 down to 0.23 at most. The upper bound, 0.29, asks for
    // at least three fade steps, which leaves room for the frames the press needs to be noticed.
    // The 1e-4 absorbs float rounding.
    EXPECT_GE(fading, 0.35f - 6 * 0.02f - 1e-4f); // a step a frame, from the press on
    EXPECT_LE(fading, 0.35f - 3 * 0.02f + 1e-4f);

    // The music volume is changed with the title's fade under way, and the next scene's tune must
    // still be playing and audible. The effects volume stays at the 0.2 set earlier and has to
    // hold across the scene change.
    config->ChangeMusicVolume(0.3f);
    world.loadScene(flow::LEVEL_SELECT_SCENE);
    runner.step(3);
    expectFollowed("ViewMusic", 0.3f, 0.2f);
    config->ChangeMusicVolume(0.05f);
    runner.step();
    expectFollowed("ViewMusic", 0.05f, 0.2f);
}

// No fixture is used here: a refused launch must leave the world with no scenes at all, and
// GameScenes registers them before the test body begins.
TEST(GameLaunch, BadLevelsAndDamagedScenesAreRefusedWithAMessage) {
    engine::Resources resources;
    engine::PrefsStore prefs;
    engine::World world;
    world.setResources(&resources);
    world.setPrefs(&prefs);
    std::string error;
    EXPECT_FALSE(flow::launchGame(world, resources, {CONTENT, 121}, &error));
    EXPECT_NE(error.find("--level must be between 1 and 120"), std::string::npos) << error;
    EXPECT_EQ(world.sceneCount(), 0);

    // A number in range but past the levels that ship, or whose file does not parse.
    auto fewer = std::filesystem::temp_directory_path() / "pebblix-flow-fewer-levels";
    // The folder name is fixed, so whatever an interrupted run left there is cleared before
    // copying.
    std::filesystem::remove_all(fewer);
    std::filesystem::copy(CONTENT, fewer, std::filesystem::copy_options::recursive);
    // Names are compared as text, which agrees with the order of the numbers because they are
    // padded to three digits: Level004 and Level120 both sort after Level003.
    for (auto& file : std::filesystem::directory_iterator(fewer / "levels"))
        if (file.path().filename() > "Level003.level") std::filesystem::remove(file.path());
    // The unnamed stream replaces the copied file's content and closes at the end of the
    // statement, so the bytes are on disk before the game reads them.
    std::ofstream(fewer / "levels/Level003.level") << "pebblix-level 1\nidealMoveNumber: x\n";
    // 3 has a file that does not parse, 4 is the first one removed, and 120 is the last number the
    // range check lets through.
    for (int missing : {3, 4, 120}) {
        // Resources are new in each round so that nothing loaded by one refused launch helps the
        // next, and the preferences are emptied so that a "cl" found afterwards could only come
        // from this launch.
        engine::Resources fewerResources;
        prefs.deleteAll();
        EXPECT_FALSE(flow::launchGame(world, fewerResources, {fewer, missing}, &error)) << missing;
        EXPECT_NE(error.find("--level " + std::to_string(missing) +
                             ": there is no such level; "
                             "levels 1 to 3 can be played"),
                  std::string::npos)
            << error;
        EXPECT_EQ(world.sceneCount(), 0);
        EXPECT_FALSE(prefs.hasKey("cl")) << "the player's current level is left as it was";
    }
    std::filesystem::remove_all(fewer);

    // A copy of the content whose title scene is cut short.
    auto copy = std::filesystem::temp_directory_path() / "pebblix-flow-damaged-content";
    std::filesystem::remove_all(copy);
    std::filesystem::copy(CONTENT, copy, std::filesystem::copy_options::recursive);
    std::ofstream(copy / "scenes/Title.json") << R"({"objects": [{"name": "Canvas", )";
    // No level is asked for, so this is an ordinary start. The title is not the first scene to be
    // shown, yet its damage must stop the launch before even the bootstrap scene is registered.
    EXPECT_FALSE(flow::launchGame(world, resources, {copy, std::nullopt}, &error));
    EXPECT_NE(error.find("Title.json"), std::string::npos) << error;
    EXPECT_EQ(world.sceneCount(), 0);
    // This also needs controllers from earlier tests in the same process to have cleared the
    // static pointer when their worlds went away.
    EXPECT_EQ(MainController::instanceRef, nullptr);
    std::filesystem::remove_all(copy);
}

// A world the game is launched into, as the app does it.
struct LaunchedGame : ::testing::Test {
    engine::Resources resources;
    engine::PrefsStore prefs;
    engine::World world;
    platform::HeadlessRunner runner{world};

    LaunchedGame() {
        world.setResources(&resources);
        world.setPrefs(&prefs);
    }
    // The level root in play once the game has reached it.
    level::LevelController* levelInPlay() {
        // Null means either that the limit of 200 ran out or that the first tagged object has no
        // LevelController, so callers check the result before using it.
        bool reached =
            runner.stepUntil([&] { return !world.findWithTag("GameController").empty(); }, 200);
        return reached ? world.findWithTag("GameController").front()->get<level::LevelController>()
                       : nullptr;
    }
};

TEST_F(LaunchedGame, ALevelFileIsPlayedInPlaceOfTheFirstLevel) {
    auto file =
        std::filesystem::path(PEBBLIX_SOURCE_DIR) / "tests/fixtures/levels/unusual-dice.level";
    std::string error;
    flow::GameLaunchOptions launch{CONTENT, std::nullopt, file};
    ASSERT_TRUE(flow::launchGame(world, resources, launch, &error)) << error;
    auto* level = levelInPlay();
    ASSERT_NE(level, nullptr);
    // The object keeps the name of the level it stands in for, whatever the file is called, so
    // only the dice show which file was read.
    EXPECT_EQ(level->object().name(), "Level001");
    EXPECT_EQ(level->_dice.size(), 4u); // the file's four unusual dice

    // A damaged file is named with its line and column, and nothing starts.
    auto damaged = std::filesystem::temp_directory_path() / "pebblix-damaged.level";
    std::ofstream(damaged) << "pebblix-level 1\nidealMoveNumber: lots\n";
    // The refused launch gets a world and resources of its own because the fixture's world already
    // has a game in it.
    engine::World other;
    engine::Resources otherResources;
    other.setResources(&otherResources);
    other.setPrefs(&prefs);
    launch.levelFile = damaged;
    EXPECT_FALSE(flow::launchGame(other, otherResources, launch, &error));
    EXPECT_NE(error.find("pebblix-damaged.level:2:"), std::string::npos) << error;
    std::filesystem::remove(damaged);
}

TEST_F(LaunchedGame, ThePlatformsLooksArriveBeforeTheLevelsAreBuilt) {
    // The last option is a callback that receives the game's resources. It adds a sprite and a
    // material under fixed names, and the checks below expect the level's objects to hold those
    // very entries, which works only if the callback ran before the objects took their looks.
    flow::GameLaunchOptions launch{CONTENT, 1, std::nullopt, [](engine::Resources& r) {
                                       engine::Sprite hint;
                                       hint.texture = "Generated/TouchHint";
                                       r.addSprite("Tutorial/TouchHint", hint);
                                       r.addMaterial("_Dice/Materials/Dice", engine::Material{});
                                   }};
    std::string error;
    ASSERT_TRUE(flow::launchGame(world, resources, launch, &error)) << error;
    auto* level = levelInPlay();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->mobileTutorial, nullptr); // Level001 carries the touch hint
    EXPECT_EQ(level->mobileTutorial->get<engine::UiImage>()->sprite,
              resources.sprite("Tutorial/TouchHint"));
    EXPECT_EQ(level->_dice.front()->get<engine::Renderer>()->sharedMaterial(),
              resources.material("_Dice/Materials/Dice"));
}

// The title's tune is ready when its first frame plays it: decoded while the game loads (off
// the frame's thread), while the other tracks still wait for their first play.
TEST_F(LaunchedGame, TheTitlesTuneIsDecodedWhileTheGameLoads) {
    std::string error;
    ASSERT_TRUE(flow::launchGame(world, resources, {CONTENT}, &error)) << error;
    // The runner has not been stepped, so the decoding must be complete when launchGame returns.
    // The cleared flag and the samples are checked together, as the flag alone would not show that
    // there is sound to play.
    const engine::AudioClip* tune = resources.clip(flow::TitleTune::RESOURCE_PATH);
    ASSERT_NE(tune, nullptr);
    EXPECT_FALSE(tune->decodeLater);
    EXPECT_FALSE(tune->samples.empty());
    EXPECT_TRUE(resources.clip("Music/Credits")->decodeLater);
}

} // namespace
