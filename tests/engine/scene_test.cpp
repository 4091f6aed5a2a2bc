// The frame loop's order of handlers, activation, look-ups, copies and destruction.
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "platform/headless/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Records every handler call with its object's name, in one shared journal.
class Recorder : public Behaviour {
public:
    // Null until a test sets it, and note() then drops the entry. recorded() points it at the
    // fixture's journal, so several recorders write into one sequence and their order can be
    // compared.
    std::vector<std::string>* journal = nullptr;
    int value = 7;
    // Absent from declareFields(), so a copy made by World::instantiate starts again from 0.
    int privateCounter = 0;

    void note(const std::string& what) {
        if (journal) journal->push_back(object().name() + "." + what);
    }
    void onCreate() override { note("create"); }
    void onActivate() override { note("activate"); }
    void onDeactivate() override { note("deactivate"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void fixedUpdate() override { note("fixed"); }
    void onDestroy() override { note("destroy"); }
    void declareFields(Fields& f) override { f("value", value); }
};

struct SceneTest : ::testing::Test {
    World world;
    std::vector<std::string> journal;

    SceneTest() { ComponentTypes::instance().add<Recorder>("Recorder"); }

    // The caller owns the result, which is still outside the world, so a test can switch it off or
    // give it children before World::adopt takes it over. The journal is set before adoption,
    // which is what lets the create call be recorded.
    std::unique_ptr<SceneObject> recorded(const std::string& name) {
        auto o = std::make_unique<SceneObject>(name);
        o->add<Recorder>().journal = &journal;
        return o;
    }
    bool noted(const std::string& entry) const {
        return std::find(journal.begin(), journal.end(), entry) != journal.end();
    }
    // A missing entry yields journal.size(), a position past the recorded ones, so EXPECT_LT also
    // fails when its left-hand entry was not recorded.
    size_t indexOf(const std::string& entry) const {
        return static_cast<size_t>(std::find(journal.begin(), journal.end(), entry) -
                                   journal.begin());
    }
};

} // namespace

TEST_F(SceneTest, ActivationRunsThroughTheSubtreeBeforeAnyStartUp) {
    auto root = recorded("root");
    root->setActive(false);
    root->addChild(recorded("child"));
    world.adopt(std::move(root));
    // Entering the world inactive brings the create calls, parent first. Comparing the whole
    // journal also rules out an early activate or start.
    EXPECT_EQ(journal, (std::vector<std::string>{"root.create", "child.create"}));

    journal.clear();
    world.find("Levels"); // nothing; just a look-up between frames
    world.roots()[0]->setActive(true);
    // 0.02 s is long enough for one fixed step, without which root.fixed would be missing from the
    // order checked below.
    world.step(0.02f);
    EXPECT_LT(indexOf("child.activate"), indexOf("root.start"));
    EXPECT_EQ(journal.front(), "root.activate");
    EXPECT_EQ(journal[1], "child.activate");
    // Start-up runs before the first fixed step and the first per-frame step.
    EXPECT_LT(indexOf("child.start"), indexOf("root.fixed"));
    EXPECT_LT(indexOf("root.fixed"), indexOf("root.update"));
}

// An object counts as active when its own switch and those of its ancestors are on. The steps
// change an ancestor's switch, the object's own switch and the parent in turn, and look at the
// grandchild c to see that the result reaches below the direct child.
TEST_F(SceneTest, BeingActiveInTheHierarchyFollowsEverySwitchAndMove) {
    SceneObject& a = world.createObject("a");
    SceneObject& b = world.createObject("b", &a);
    SceneObject& c = world.createObject("c", &b);
    SceneObject& off = world.createObject("off");
    off.setActive(false);
    a.setActive(false);
    EXPECT_FALSE(c.activeInHierarchy());
    c.setActive(false);
    a.setActive(true);
    EXPECT_TRUE(b.activeInHierarchy());
    EXPECT_FALSE(c.activeInHierarchy()) << "its own switch is still off";
    c.setActive(true);
    // c is not touched here; it turns inactive because its parent b now hangs under the inactive
    // object.
    b.setParent(&off);
    EXPECT_FALSE(b.activeInHierarchy());
    EXPECT_FALSE(c.activeInHierarchy());
    b.setParent(nullptr);
    EXPECT_TRUE(c.activeInHierarchy());
    // A tree built apart and placed under an inactive object, then copied under an active one.
    auto built = std::make_unique<SceneObject>("built");
    built->addChild(std::make_unique<SceneObject>("inner"));
    // The tree was active while it stood alone, so adoption has to work out the state of inner
    // again from its new parent.
    SceneObject& placed = world.adopt(std::move(built), &off);
    EXPECT_FALSE(placed.children()[0]->activeInHierarchy());
    SceneObject& copy = world.instantiate(placed, &a);
    EXPECT_TRUE(copy.children()[0]->activeInHierarchy());
}

TEST_F(SceneTest, ABehaviourEnabledOrActivatedLaterStartsBeforeItsFirstStep) {
    SceneObject& switchedOff = world.adopt(recorded("switchedOff"));
    // Switched off after adoption but before the first step, so no start has run yet. The other
    // object is inactive before it even enters the world.
    switchedOff.get<Recorder>()->setEnabled(false);
    auto later = recorded("later");
    later->setActive(false);
    SceneObject& held = world.adopt(std::move(later));
    world.step(0.02f);
    world.step(0.02f);
    EXPECT_FALSE(noted("switchedOff.start"));
    EXPECT_FALSE(noted("later.start"));
    // Each on a frame of its own, where nothing else makes a start due.
    switchedOff.get<Recorder>()->setEnabled(true);
    world.step(0.02f);
    // This also proves that start ran at all: were it missing, its index would be the journal's
    // size and could not be below that of the update.
    EXPECT_LT(indexOf("switchedOff.start"), indexOf("switchedOff.update"));
    held.setActive(true);
    world.step(0.02f);
    EXPECT_LT(indexOf("later.start"), indexOf("later.update"));
    world.adopt(recorded("made"));
    world.step(0.02f);
    EXPECT_LT(indexOf("made.start"), indexOf("made.update"));
}

TEST_F(SceneTest, FixedStepsFollowGameTimeInSteps) {
    world.adopt(recorded("o"));
    // 0.01 s is left over after these two steps and must be carried into the next frame for the
    // third one to fall due.
    world.step(0.05f); // two fixed steps due (0.02, 0.04)
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "o.fixed"), 2);
    world.step(0.01f); // 0.06: one more
    // The journal is not cleared in between, so 3 is the running total: two steps from the first
    // frame and one from the second.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "o.fixed"), 3);
    EXPECT_NEAR(world.clock().fixedTime, 0.06, 1e-6);
}

TEST_F(SceneTest, LookUpsFindActiveObjectsOnlyAndTagsCollectAll) {
    auto a = std::make_unique<SceneObject>("Thing");
    a->setActive(false);
    a->setTag("GameController");
    world.adopt(std::move(a));
    SceneObject& b = world.createObject("Holder");
    SceneObject& c = world.createObject("Thing", &b);
    c.setTag("GameController");
    // The inactive object of the same name was adopted first, so finding c shows that it was
    // skipped and not merely met later.
    EXPECT_EQ(world.find("Thing"), &c);
    EXPECT_EQ(world.findWithTag("GameController"), (std::vector<SceneObject*>{&c}));
    b.setActive(false);
    // The switch of c itself is still on; its parent being off is enough to hide it.
    EXPECT_EQ(world.find("Thing"), nullptr);
    // Enumeration of a subtree includes inactive objects.
    int count = 0;
    b.forEachInSubtree([&](SceneObject&) { ++count; });
    // Two, because the walk starts with b itself and then reaches c.
    EXPECT_EQ(count, 2);
}

TEST_F(SceneTest, DestroyedObjectsVanishFromLookUpsAtOnceAndFromMemoryAtFrameEnd) {
    SceneObject& o = world.adopt(recorded("doomed"));
    world.step(0.016f);
    // Drops the entries of the first frame, so that an update found later can only stem from the
    // frame after destroy().
    journal.clear();
    world.destroy(o);
    EXPECT_EQ(world.find("doomed"), nullptr);
    EXPECT_EQ(o.name(), "doomed"); // still valid memory this frame
    world.step(0.016f);
    EXPECT_FALSE(noted("doomed.update"));
    EXPECT_TRUE(noted("doomed.deactivate"));
    EXPECT_TRUE(noted("doomed.destroy"));
    // The object has left the world by the end of the step, so the reference o must not be used
    // from here on.
    EXPECT_TRUE(world.roots().empty());
}

TEST_F(SceneTest, CopiesTakeContentFieldsButNotPrivateState) {
    auto templ = recorded("Prefab");
    auto& r = *templ->get<Recorder>();
    r.value = 42;
    r.privateCounter = 5;
    templ->transform().setLocalPosition({1, 2, 3});
    templ->addChild(std::make_unique<SceneObject>("Part"));
    SceneObject& parent = world.createObject("Parent");
    parent.transform().setPosition({10, 0, 0});
    // The template was not adopted by the world; instantiate copies it from outside and leaves it
    // with its owner.
    SceneObject& copy = world.instantiate(*templ, &parent);
    EXPECT_EQ(copy.name(), "Prefab(Clone)");
    EXPECT_EQ(copy.child(0).name(), "Part");
    EXPECT_EQ(copy.get<Recorder>()->value, 42);
    EXPECT_EQ(copy.get<Recorder>()->privateCounter, 0);
    // The copy keeps the template's local position under the new parent: 10 + 1, 0 + 2 and 0 + 3
    // give {11, 2, 3}.
    EXPECT_TRUE(copy.transform().position().exactlyEquals({11, 2, 3}));
    EXPECT_EQ(copy.get<Recorder>()->journal, nullptr); // not a content field
}

TEST_F(SceneTest, SceneLoadsKeepPersistentObjects) {
    world.registerScene("Boot", [](World& w) { w.createObject("_MainGameController"); });
    world.registerScene("Title", [](World& w) { w.createObject("TitleText"); });
    world.loadSceneNow("Boot");
    world.keepAcrossLoads(*world.find("_MainGameController"));
    // Scene numbers follow the order of registration from 0, so 1 is "Title".
    world.loadScene(1);
    EXPECT_EQ(world.activeSceneName(), "Boot"); // the load waits for the frame's end
    world.step(0.016f);
    EXPECT_EQ(world.activeSceneName(), "Title");
    EXPECT_NE(world.find("_MainGameController"), nullptr);
    EXPECT_NE(world.find("TitleText"), nullptr);
    // An unknown name is reported in the world's log and does not throw.
    world.loadScene("Nowhere");
    EXPECT_TRUE(world.log().contains("Scene 'Nowhere' is not in the build"));
}

TEST_F(SceneTest, TransformsComposeThroughParents) {
    SceneObject& parent = world.createObject("Parent");
    SceneObject& child = world.createObject("Child", &parent);
    parent.transform().setPosition({0, 0, 5});
    parent.transform().setRotation(Quat::angleAxis(90, Vec3::up()));
    child.transform().setLocalPosition({0, 0, 1});
    Vec3 p = child.transform().position();
    // The quarter turn about the up axis carries the child's local z of 1 onto the world's x, and
    // the parent's z of 5 is added: (1, 0, 5).
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.z, 5, 1e-5);
    child.transform().setPosition({3, 0, 5});
    // The reverse way: {3, 0, 5} lies 3 along x from the parent, which is 3 along z in the
    // parent's turned frame.
    EXPECT_NEAR(child.transform().localPosition().z, 3, 1e-5);
    // Turning about a point and a world axis.
    SceneObject& die = world.createObject("Die");
    // Seen from the point, the object at the origin sits at (0, 0.5, -0.5). The quarter turn takes
    // that to (0, 0.5, 0.5), and adding the point back gives (0, 0, 1).
    die.transform().rotateAround({0, -0.5f, 0.5f}, Vec3::right(), 90);
    Vec3 q = die.transform().position();
    EXPECT_NEAR(q.y, -0.5f + 0.5f, 1e-5);
    EXPECT_NEAR(q.z, 1, 1e-5);
    EXPECT_NEAR(die.transform().eulerAngles().x, 90, 1e-3);
}
