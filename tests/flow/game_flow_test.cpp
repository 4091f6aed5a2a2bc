// The game controller and the title: the resume rule, the title's guard, the fade, the title
// card and the single persistent controller, on small worlds built in code.
#include "engine/audio/AudioSource.h"
#include "engine/content/PrefsStore.h"
#include "engine/content/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "flow/Configuration.h"
#include "flow/Intro.h"
#include "flow/MainController.h"
#include "flow/ScoreKeeper.h"
#include "level/LevelController.h"
#include "platform/headless/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using engine::SceneObject;
using flow::MainController;

namespace {

struct FlowWorld : ::testing::Test {
    // The world holds pointers to resources and prefs. Declared before it, they are destroyed
    // after it and stay valid for as long as it lives.
    engine::Resources resources;
    engine::PrefsStore prefs;
    engine::World world;
    // These three point into objects owned by the world and stay null until makeController() runs.
    MainController* controller = nullptr;
    flow::ScoreKeeper* scores = nullptr;
    engine::UiImage* fade = nullptr;

    FlowWorld() {
        world.setResources(&resources);
        world.setPrefs(&prefs);
        world.registerScene("Title", [](engine::World&) {});
        // The builder keeps a pointer to this fixture and runs whenever the scene is loaded, so a
        // load yields new level roots.
        world.registerScene("MainGame", [this](engine::World& w) { buildMainGame(w); });
    }

    // The persistent controller as the start-up scene brings it.
    void makeController() {
        SceneObject& holder = world.createObject("_MainGameController");
        controller = &holder.add<MainController>();
        scores = &holder.add<flow::ScoreKeeper>();
        holder.add<flow::Configuration>();
        // A child of the persistent object, so the image outlives a scene load together with the
        // controller that drives it.
        fade = &world.createObject("Fade", &holder).add<engine::UiImage>();
        controller->fade = fade;
    }

    // Two small level roots and the title card.
    void buildMainGame(engine::World& w) {
        SceneObject& canvas = w.createObject("Canvas");
        w.createObject("imgShadow", &canvas).add<engine::UiImage>().color = {0, 0, 0, 0};
        // The card's parts start with alpha 0. The container's own colour differs from the
        // shadow's black, which lets the title card test see the shadow take it over.
        w.createObject("imgContainer", &canvas).add<engine::UiImage>().color = {0.2f, 0.3f, 0.4f,
                                                                                0};
        w.createObject("txtLevel", &canvas).add<engine::UiText>().color = {1, 1, 1, 0};
        SceneObject& levels = w.createObject("Levels");
        // Kept off while the roots are built, so a LevelController does not become active the
        // moment it is added. Each root is switched off before the parent goes on again, which
        // leaves it to the main controller to activate one.
        levels.setActive(false);
        for (int n = 1; n <= 2; ++n) {
            SceneObject& root = w.createObject(MainController::levelName(n), &levels);
            root.add<level::LevelController>().levelName = n == 1 ? "First Steps" : "Second";
            root.setActive(false);
        }
        levels.setActive(true);
    }

    // World::find skips inactive objects, so a root that is switched off has to be reached through
    // its active parent. Gives null while no scene with levels is loaded.
    SceneObject* levelRoot(int n) const {
        SceneObject* levels = world.find("Levels");
        return levels ? levels->findChild(MainController::levelName(n)) : nullptr;
    }
};

// --- choosing the level to resume ----------------------------------------------------------

struct ResumeCase {
    const char* name;
    std::vector<std::int32_t> solvedLevels; // best results, from level 1 on
    // Saved under "cl" as the level number, counted from 1; without a value the preference stays
    // unset.
    std::optional<std::int32_t> cl;
    std::int32_t expected;
};

class ResumeRule : public FlowWorld, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(ResumeRule, PicksTheLevelThePlayerReturnsTo) {
    const ResumeCase& c = GetParam();
    makeController();
    // Every listed level is solved, the next one open, the rest locked.
    scores->score.assign(scores->score.size(), -1);
    // Index i holds level i + 1. A positive score means solved, 0 open but unsolved, and -1
    // locked.
    for (size_t i = 0; i < c.solvedLevels.size(); ++i) scores->score[i] = c.solvedLevels[i];
    // Opens the level after the listed ones. The score table must therefore be longer than the
    // longest list, which has 120 entries.
    scores->score[c.solvedLevels.size()] = 0;
    if (c.cl) prefs.setInt("cl", *c.cl);

    // Any value but 0 would do; it makes the reset checked below visible.
    controller->titleCount = 2;
    controller->loadCurrentLevel();
    EXPECT_EQ(controller->currentLevel, c.expected);
    EXPECT_TRUE(controller->willLoadScene);
    EXPECT_EQ(controller->titleCount, 0);
}

std::vector<std::int32_t> solvedUpTo(int count) { return std::vector<std::int32_t>(count, 4); }

// The saved level wins when it is open and unsolved, even if later ones are solved. A solved one
// gives way to the first 0: for {5, 6, 0, 8} with "cl" 2 that is index 2, so level 3. A locked or
// out-of-range number leads to level 1: 0 with {5} gives 1, although level 2 is open.
INSTANTIATE_TEST_SUITE_P(
    Flow, ResumeRule,
    ::testing::Values(ResumeCase{"FirstRun", {}, std::nullopt, 1},
                      ResumeCase{"FirstRunIgnoresCl", {}, 9, 1},
                      ResumeCase{"ClUnsolvedEvenWithLaterSolved", {5, 0, 0, 0, 6, 7}, 2, 2},
                      ResumeCase{"ClOpenAfterTheSolvedOnes", solvedUpTo(3), 4, 4},
                      ResumeCase{"ClSolvedGoesToFirstOpen", {5, 6, 0, 8}, 2, 3},
                      ResumeCase{"AllLevelsSolvedGoesBackToOne", solvedUpTo(120), 120, 1},
                      ResumeCase{"ClZero", {5}, 0, 1},
                      ResumeCase{"ClPastTheLastLevel", {5}, 121, 1}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(FlowWorld, EveryOpenLevelSolvedResumesAtOne) {
    makeController();
    scores->score.assign(scores->score.size(), -1);
    // Levels 1 and 2 are solved and the rest locked, so there is no 0 to find and the choice falls
    // back to level 1.
    scores->score[0] = 3;
    scores->score[1] = 5;
    prefs.setInt("cl", 2);
    controller->loadCurrentLevel();
    EXPECT_EQ(controller->currentLevel, 1);
}

// --- the title's guard ---------------------------------------------------------------------

struct GuardCase {
    // At 0.1 s a frame, 29 is 2.9 s and 31 is 3.1 s. Frame 30 would fall on the limit itself,
    // where the rounding of the summed times decides.
    int pressFrame; // at 0.1 s a frame
    bool starts;
    std::optional<engine::Key> key = {}; // a key's press in place of the mouse's
};

class TitleGuard : public FlowWorld, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(TitleGuard, APressCountsOnlyAfterThreeSeconds) {
    world.loadSceneNow("Title");
    makeController();
    SceneObject& title = world.createObject("TitleMusic");
    auto& music = title.add<engine::AudioSource>();
    music.volume = 0.7f;
    auto& intro = title.add<flow::Intro>();
    platform::HeadlessRunner runner(world, 0.1f);
    const auto at = static_cast<std::uint64_t>(GetParam().pressFrame);
    if (GetParam().key)
        runner.pressKeyAt(at, *GetParam().key);
    else
        runner.pressMouseAt(at, 0, {640, 360});
    // Ends with the very frame in which the press arrives, so the checks below see its immediate
    // effect.
    runner.step(GetParam().pressFrame);

    EXPECT_EQ(controller->willLoadScene, GetParam().starts);
    EXPECT_EQ(intro.silenctAudio, GetParam().starts);
    runner.step(5); // the music fades from the frame after the press
    // Five frames at 0.02 each take the volume from 0.7 to 0.6; without a start it stays as set.
    EXPECT_FLOAT_EQ(music.volume, GetParam().starts ? 0.7f - 5 * 0.02f : 0.7f);
}

// Enter is held to the same delay as the mouse. Up comes late enough but is not a key that starts
// the game.
INSTANTIATE_TEST_SUITE_P(Flow, TitleGuard,
                         ::testing::Values(GuardCase{1, false}, GuardCase{29, false},
                                           GuardCase{31, true},
                                           GuardCase{29, false, engine::Key::Enter},
                                           GuardCase{31, true, engine::Key::Enter},
                                           GuardCase{31, true, engine::Key::Space},
                                           GuardCase{31, false, engine::Key::Up}));

// --- the fade ------------------------------------------------------------------------------

// Frames until `done` first holds, stepping at most 100.
int framesUntil(platform::HeadlessRunner& runner, const std::function<bool()>& done) {
    // The condition is tested after each step, so the frame that fulfils it is counted and the
    // smallest result is 1. The limit turns a condition that is not met into -1 instead of an
    // endless loop.
    for (int frames = 1; frames <= 100; ++frames) {
        runner.step();
        if (done()) return frames;
    }
    return -1;
}

TEST_F(FlowWorld, FadeTakesTwentyFramesEachWay) {
    world.loadSceneNow("Title");
    makeController();
    fade->color.a = 0.3f; // the first frame covers the screen whatever content says
    platform::HeadlessRunner runner(world);
    EXPECT_EQ(framesUntil(runner, [&] { return fade->color.a == 0; }), 20);

    controller->LoadLevel(2);
    // The scene changes in the frame in which the screen is fully covered, not before.
    EXPECT_EQ(framesUntil(runner, [&] { return world.activeSceneName() == "MainGame"; }), 20);
    // The alpha is summed up over twenty frames, so rounding may leave it slightly above 1; the
    // check allows for that but not for another whole step.
    EXPECT_GE(fade->color.a, 1);
    EXPECT_LT(fade->color.a, 1.001f);

    // The frame after the load activates the level; the screen uncovers meanwhile.
    EXPECT_EQ(framesUntil(runner, [&] { return fade->color.a == 0; }), 20);
    ASSERT_NE(levelRoot(2), nullptr);
    EXPECT_TRUE(levelRoot(2)->activeSelf());
    EXPECT_EQ(controller->currentLevelObject, levelRoot(2));
    // Showing the level also saves its number, which is where the resume rule later reads it.
    EXPECT_EQ(prefs.getInt("cl"), 2);
}

TEST_F(FlowWorld, LevelChangeInMainGameResetsTheOldRootBehindTheFade) {
    makeController();
    world.loadSceneNow("MainGame");
    platform::HeadlessRunner runner(world);
    // More than the twenty frames of uncovering, so the change below starts from a clear screen.
    runner.step(25);
    ASSERT_TRUE(levelRoot(1)->activeSelf());

    // Two choices during one fade-out: the last one is shown.
    controller->LoadLevel(1);
    runner.step(10);
    // The second choice replaces the target without restarting the fade: 10 + 9 frames make 19,
    // and the twentieth completes the cover.
    controller->LoadLevel(2);
    runner.step(9);
    EXPECT_TRUE(levelRoot(1)->activeSelf()); // still on screen while the fade rises
    runner.step();
    EXPECT_FALSE(levelRoot(1)->activeSelf());
    // The old root goes off one frame before the new one comes on, so for this frame, behind the
    // full cover, neither is active.
    EXPECT_FALSE(levelRoot(2)->activeSelf());
    runner.step();
    EXPECT_TRUE(levelRoot(2)->activeSelf());
    EXPECT_EQ(prefs.getInt("cl"), 2);
    EXPECT_EQ(controller->txtLevel->text, "level Second");
}

TEST_F(FlowWorld, WithoutAFadeImageNoLevelChangeHappens) {
    world.loadSceneNow("Title");
    makeController();
    controller->fade = nullptr;
    controller->LoadLevel(3);
    platform::HeadlessRunner runner(world);
    // Twice the length of a fade, so a change that was merely late would have shown by now.
    runner.step(40);
    EXPECT_EQ(world.activeSceneName(), "Title");
}

// --- the title card ------------------------------------------------------------------------

TEST_F(FlowWorld, TitleCardFadesInHoldsAndFadesOut) {
    makeController();
    world.loadSceneNow("MainGame");
    // Eighths of a second add up exactly, so the card's clock lands on the times asked.
    platform::HeadlessRunner runner(world, 0.125f);
    runner.step(); // activates level 1 and shows its card at 0.125 s
    ASSERT_NE(controller->txtLevel, nullptr);
    EXPECT_EQ(controller->txtLevel->text, "level First Steps");

    struct {
        // The alpha rises over the first second, holds until 4 s and falls to 0 at 5 s: half a
        // second in, and half a second before the end, it is 0.5. The times must ascend, since the
        // loop below can only step forward.
        float seconds, alpha;
    } const expected[] = {{0.5f, 0.5f}, {1, 1}, {2.5f, 1}, {4, 1}, {4.5f, 0.5f}, {5, 0}};
    for (const auto& at : expected) {
        while (controller->titleCount < at.seconds) runner.step();
        SCOPED_TRACE(at.seconds);
        EXPECT_FLOAT_EQ(controller->txtLevel->color.a, at.alpha);
        EXPECT_FLOAT_EQ(controller->imgContainer->color.a, at.alpha);
        // The shadow follows the same curve at half strength, so it peaks at 0.5.
        EXPECT_FLOAT_EQ(controller->imgShadow->color.a, at.alpha * 0.5f);
        EXPECT_FLOAT_EQ(controller->imgShadow->color.g, 0.3f); // the container's colour
    }
    // Past five seconds the card is left alone.
    controller->txtLevel->color.a = 0.7f;
    runner.step(4);
    EXPECT_FLOAT_EQ(controller->txtLevel->color.a, 0.7f);
    // The clock stops at 5 as well, although four more frames have run.
    EXPECT_EQ(controller->titleCount, 5);
}

// --- one persistent controller -------------------------------------------------------------

TEST_F(FlowWorld, ASecondControllerDestroysItselfWhenMade) {
    makeController();
    SceneObject& first = controller->object();
    // Distinctive values on the first controller, to show later that the second one changed
    // neither its scores nor its level.
    scores->score[3] = 9;
    controller->currentLevel = 7;

    SceneObject& second = world.createObject("_MainGameController");
    second.add<MainController>();
    second.add<flow::ScoreKeeper>();
    platform::HeadlessRunner runner(world);
    // One frame is enough for the second object to be gone, as destroyed objects are removed at
    // the frame's end.
    runner.step();

    EXPECT_EQ(MainController::instanceRef, controller);
    EXPECT_EQ(world.find("_MainGameController"), &first);
    // The look-up by name gives a single object, so the roots are counted to be sure that no
    // duplicate is left beside it.
    int copies = 0;
    for (const auto& root : world.roots()) copies += root->name() == "_MainGameController";
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(scores->score[3], 9);
    EXPECT_EQ(controller->currentLevel, 7);
    EXPECT_TRUE(world.isKeptAcrossLoads(first));
}

} // namespace
