// The animator: bool-driven transitions, restarts, looping, track sampling, and its content.
#include "engine/anim/Animator.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneFile.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace engine;
using Property = AnimatorState::Property;

namespace {

// Drives an Animator by hand, frame by frame, and checks its state, its normalised time (0 to 1
// over the state's length) and the scale, position or colour it writes to its object. The first
// group assigns states directly in code through small builders, and its time and colour tests run
// tables of cases over the same fixture. The content group parses scene text instead, checking
// what a good file yields and the exact place and wording reported for a bad one. States are
// assigned before the first step or play, since both look them up.
AnimatorState::Track vectorTrack(Property property, std::vector<float> times,
                                 std::vector<Vec3> values) {
    // Vectors and colours sit in separate lists, and the one this property does not use stays
    // empty.
    return {property, std::move(times), std::move(values), {}};
}

AnimatorState::Track colourTrack(std::vector<float> times, std::vector<Rgba> values) {
    return {Property::Colour, std::move(times), {}, std::move(values)};
}

// With tracks and transitions left out, the state just keeps time: it poses nothing and has
// nowhere to move on to.
AnimatorState state(std::string name, float length, bool loop,
                    std::vector<AnimatorState::Track> tracks = {},
                    std::vector<AnimatorState::Transition> transitions = {}) {
    return {std::move(name), length, loop, std::move(tracks), std::move(transitions)};
}

// The tolerance absorbs float rounding from interpolation; the label tells apart several checks
// made in one test.
void expectNear(Vec3 actual, Vec3 expected, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// Members are initialised in the order they are declared, so the world must come before the object
// it creates, and the object before the animator added to it.
struct AnimatorTest : testing::Test {
    World world;
    SceneObject& object = world.createObject("Arrow");
    Animator& animator = object.add<Animator>();

    // Frames are at most a third of a second, so longer spans go in quarter-second frames.
    void advance(float seconds) {
        // A span of 0.6 runs as frames of 0.25, 0.25 and about 0.1. Quarters are exact in binary,
        // so a span such as 1.5 gives exactly six frames with no sliver left over.
        for (; seconds > 0; seconds -= 0.25f) world.step(std::min(seconds, 0.25f));
    }
};

// A panel that opens on "Show", closes when it clears, and settles after its closing plays.
TEST_F(AnimatorTest, BoolParametersDriveTransitionsAndAFinishedStateMovesOn) {
    // Each scale track here is chosen so that the pose alone tells the states apart: zero while
    // hidden, one while shown, and a fall from one to zero while closing. A track with a single
    // key holds that value for the whole state.
    animator.states = {
        state("Hidden", 1, true, {vectorTrack(Property::Scale, {0}, {Vec3::zero()})},
              {{"Shown", "Show", true}}),
        state("Shown", 1, true, {vectorTrack(Property::Scale, {0}, {Vec3::one()})},
              {{"Closing", "Show", false}}),
        state("Closing", 0.5f, false,
              {vectorTrack(Property::Scale, {0, 1}, {{1, 1, 1}, {0, 0, 0}})},
              {{"Hidden", "", true}}),
    };
    // The first frame enters the first state in the list, so the order of the list matters.
    world.step(0.1f);
    EXPECT_EQ(animator.currentState(), "Hidden");
    expectNear(object.transform().localScale(), Vec3::zero());
    EXPECT_FALSE(animator.getBool("Show")); // never set

    animator.setBool("Show", true);
    world.step(0.1f);
    EXPECT_EQ(animator.currentState(), "Shown");
    // The frame that takes a transition does not also spend its 0.1 s in the new state, which
    // therefore starts at exactly 0.
    EXPECT_EQ(animator.normalizedTime(), 0);
    expectNear(object.transform().localScale(), Vec3::one());
    world.step(0.1f);
    EXPECT_EQ(animator.currentState(), "Shown") << "the bool holds, so nothing else fires";

    animator.setBool("Show", false);
    world.step(0.1f);
    EXPECT_EQ(animator.currentState(), "Closing");
    // Closing lasts 0.5 s and was entered at 0, so one frame of 0.25 s brings it to time 0.5 and
    // scale 0.5. The next one reaches time 1 and moves on within that same frame.
    world.step(0.25f);
    expectNear(object.transform().localScale(), {0.5f, 0.5f, 0.5f}, "halfway closed");
    world.step(0.25f);
    EXPECT_EQ(animator.currentState(), "Hidden")
        << "a state that does not loop moves on at its end";
}

TEST_F(AnimatorTest, PlayRestartsAStateAndPosesTheObjectAtOnce) {
    animator.states = {
        state("Idle", 1, true),
        state("Arrow", 2, true, {vectorTrack(Property::Scale, {0, 1}, {{1, 1, 1}, {2, 2, 2}})}),
    };
    world.step(0.1f);
    // The second argument is the layer, where both -1 and 0 are accepted, and the third is the
    // normalised time to start from.
    ASSERT_TRUE(animator.play("Arrow", -1, 0));
    advance(1);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.5f);
    // Playing the state that is already running must restart it, not be ignored. Its scale stands
    // at 1.5 by now, so finding a scale of one without a step proves that play itself applies the
    // pose.
    ASSERT_TRUE(animator.play("Arrow", -1, 0));
    EXPECT_EQ(animator.currentState(), "Arrow");
    EXPECT_EQ(animator.normalizedTime(), 0);
    expectNear(object.transform().localScale(), Vec3::one(), "posed before the next frame");

    // The start is a fraction of the length, not seconds: 0.25 of this two-second state is half a
    // second in.
    ASSERT_TRUE(animator.play("Arrow", 0, 0.25f));
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.25f);
    EXPECT_FALSE(animator.play("Missing"));
    EXPECT_FALSE(animator.play("Arrow", 1)) << "there is one layer";
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.25f) << "a refused play changes nothing";
}

TEST_F(AnimatorTest, PlayBeforeTheFirstFrameKeepsItsState) {
    animator.states = {state("Idle", 1, true), state("Arrow", 1, true)};
    // Without this call the first frame would enter Idle, the first in the list; a state chosen
    // earlier must not be overwritten by that default.
    animator.play("Arrow");
    world.step(0.1f);
    EXPECT_EQ(animator.currentState(), "Arrow");
}

// The numbers in frames are spans in seconds, which advance may cut into several world steps;
// expected is the normalised time after all of them.
struct TimeCase {
    const char* what;
    bool loop;
    std::vector<float> frames;
    float expected;
};

class AnimatorTime : public AnimatorTest, public testing::WithParamInterface<TimeCase> {};

TEST_P(AnimatorTime, AdvancesByFrameTimeOverLength) {
    const TimeCase& c = GetParam();
    animator.states = {state("Pulse", 2, c.loop)};
    // A frame of zero seconds spends no time, so the expected value depends on the listed spans
    // alone.
    world.step(0); // enters the first state
    for (float seconds : c.frames) advance(seconds);
    EXPECT_NEAR(animator.normalizedTime(), c.expected, 1e-5f) << c.what;
}

// The state is two seconds long, so 1.5 + 1.5 is one and a half laps and leaves 0.5, while 5.5 is
// 2.75 laps and leaves 0.75. Landing exactly on the end reads as 0 for a loop, but as 1 for a
// state that plays once.
INSTANTIATE_TEST_SUITE_P(Cases, AnimatorTime,
                         testing::Values(TimeCase{"looping, within", true, {0.5f}, 0.25f},
                                         TimeCase{"looping wraps", true, {1.5f, 1.5f}, 0.5f},
                                         TimeCase{"looping lands on the end", true, {1, 1}, 0},
                                         TimeCase{"looping, several laps", true, {5.5f}, 0.75f},
                                         TimeCase{
                                             "once stops at the end", false, {1.5f, 1.5f}, 1}));

// The image, text and sprite components have no shared type here, so each case brings its own way
// to add one and to read its colour. The lambdas capture nothing, which lets them convert to these
// plain function pointers.
struct ColourCase {
    const char* what;
    void (*attach)(SceneObject&);
    Rgba (*read)(SceneObject&);
};

class AnimatorColour : public AnimatorTest, public testing::WithParamInterface<ColourCase> {};

TEST_P(AnimatorColour, TintsAtHalfTime) {
    GetParam().attach(object);
    animator.states = {
        state("Fade", 2, false, {colourTrack({0, 1}, {Rgba(0, 0, 0, 0), Rgba(1, 0.5f, 0, 1)})})};
    world.step(0);
    // One second of two is time 0.5, where each channel is midway between its two keys, alpha
    // included: green goes from 0 to 0.5 and so reads 0.25.
    advance(1);
    Rgba c = GetParam().read(object);
    EXPECT_FLOAT_EQ(c.r, 0.5f) << GetParam().what;
    EXPECT_FLOAT_EQ(c.g, 0.25f) << GetParam().what;
    EXPECT_FLOAT_EQ(c.b, 0) << GetParam().what;
    EXPECT_FLOAT_EQ(c.a, 0.5f) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Targets, AnimatorColour,
    testing::Values(ColourCase{"image", [](SceneObject& o) { o.add<UiImage>(); },
                               [](SceneObject& o) { return o.get<UiImage>()->color; }},
                    ColourCase{"text", [](SceneObject& o) { o.add<UiText>(); },
                               [](SceneObject& o) { return o.get<UiText>()->color; }},
                    ColourCase{"sprite", [](SceneObject& o) { o.add<SpriteRenderer>(); },
                               [](SceneObject& o) { return o.get<SpriteRenderer>()->color; }}));

TEST_F(AnimatorTest, KeysBetweenTimesInterpolateAndHoldBeyondTheEnds) {
    // The keys are unevenly spaced so that a sample must be measured within its own pair of keys.
    // 0.375 is halfway from 0.25 to 0.5, giving 2 between 1 and 3; 0.75 is halfway from 0.5 to 1,
    // giving 2.5 between 3 and 2.
    AnimatorState::Track track =
        vectorTrack(Property::Scale, {0.25f, 0.5f, 1}, {{1, 1, 1}, {3, 3, 3}, {2, 2, 2}});
    expectNear(track.sampleVector(0), {1, 1, 1}, "before the first key");
    expectNear(track.sampleVector(0.375f), {2, 2, 2}, "between the first two");
    expectNear(track.sampleVector(0.5f), {3, 3, 3}, "on a key");
    expectNear(track.sampleVector(0.75f), {2.5f, 2.5f, 2.5f}, "between the last two");
    expectNear(track.sampleVector(1), {2, 2, 2}, "at the end");
}

// The arrows are placed by the game every frame; a bob must ride on that placement.
TEST_F(AnimatorTest, PositionOffsetRidesOnWhereverTheObjectIsPlaced) {
    object.transform().setLocalPosition({0, 1, 0});
    animator.states = {
        state("Bob", 1, true, {vectorTrack(Property::Position, {0, 1}, {{0, 0, 0}, {0, 0, 1}})})};
    // Enters Bob at time 0, where the offset is zero, so the object stays at its placement.
    world.step(0);
    advance(0.5f);
    expectNear(object.transform().localPosition(), {0, 1, 0.5f});
    // The offset is now 0.75 and is added to the placed z of 0. Adding it to the z of 0.5 left by
    // the previous frame would give 1.25.
    world.step(0.25f);
    expectNear(object.transform().localPosition(), {0, 1, 0.75f}, "the base is not counted twice");
    // A position set from outside becomes the new base as it stands. The time goes from 0.75 to 1
    // and wraps to 0, so the offset is zero; taking the old offset off the new placement would
    // give 255.25 instead.
    object.transform().setLocalPosition({-1, 0, 256});
    world.step(0.25f);
    expectNear(object.transform().localPosition(), {-1, 0, 256}, "wrapped to the start");
    advance(0.5f);
    expectNear(object.transform().localPosition(), {-1, 0, 256.5f}, "on the new placement");
}

// --- content ---------------------------------------------------------------------------------

class AnimatorContent : public testing::Test {
protected:
    // Scene text names its component types, so they must be registered before a load can build an
    // Animator.
    void SetUp() override { registerEngineComponents(); }
    // Wraps the given states in a scene with one object. The states start on the second line of
    // the text, and the fault test rebuilds this same opening to work out positions, so the two
    // must match character for character.
    SceneFileResult load(const std::string& states) {
        return parseSceneFile(R"({"objects": [{"name": "Arrow", "components": [
  {"type": "Animator", "states": )" +
                                  states + "}]}]}",
                              "scene.json", resources);
    }
    Resources resources;
};

TEST_F(AnimatorContent, ReadsStatesTracksAndTransitions) {
    // Idle leaves out length, loop and its transition's "is", to show the defaults of 1, false and
    // true. Colours are given both as a hex string with alpha and as a list of three numbers.
    auto result = load(R"([
    {"name": "Idle", "transitions": [{"to": "Arrow", "when": "isActive"}]},
    {"name": "Arrow", "length": 1.2, "loop": true,
     "tracks": [{"property": "scale", "times": [0, 0.5, 1],
                 "values": [[1, 1, 1], [1.1, 1.1, 1], [1, 1, 1]]},
                {"property": "colour", "times": [0, 1], "values": ["#ffffff80", [1, 1, 1]]}],
     "transitions": [{"to": "Idle", "when": "isActive", "is": false}]}])");
    ASSERT_TRUE(result.ok()) << result.error->text();
    auto* animator = result.roots.at(0)->get<Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_EQ(animator->states.size(), 2u);
    const AnimatorState& idle = animator->states[0];
    EXPECT_EQ(idle.length, 1);
    EXPECT_FALSE(idle.loop);
    ASSERT_EQ(idle.transitions.size(), 1u);
    EXPECT_TRUE(idle.transitions[0].is) << "a transition fires on true unless told otherwise";
    const AnimatorState& arrow = animator->states[1];
    EXPECT_FLOAT_EQ(arrow.length, 1.2f);
    EXPECT_TRUE(arrow.loop);
    ASSERT_NE(arrow.track(Property::Scale), nullptr);
    expectNear(arrow.track(Property::Scale)->vectors[1], {1.1f, 1.1f, 1});
    ASSERT_NE(arrow.track(Property::Colour), nullptr);
    // The last hex pair, 80, is 128, so alpha is 128 / 255, about 0.502.
    EXPECT_NEAR(arrow.track(Property::Colour)->colours[0].a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(arrow.track(Property::Position), nullptr);
    EXPECT_FALSE(arrow.transitions[0].is);
}

struct ContentFault {
    // Also becomes the last part of the test's name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    const char* states;
    // Only the first match in the text counts, so this must be long enough to skip earlier
    // lookalikes. For SameNameTwice the closing bracket in it picks the second "A", not the first.
    const char* at; // where the message points
    const char* says;
};

class AnimatorContentFault : public AnimatorContent,
                             public testing::WithParamInterface<ContentFault> {};

TEST_P(AnimatorContentFault, FailsTheLoadSayingWhereAndWhat) {
    auto result = load(GetParam().states);
    ASSERT_FALSE(result.ok());
    // A fault in one state discards the whole scene, not just the animator or its object.
    EXPECT_TRUE(result.roots.empty());
    // The closing brackets that load adds are left out, since text after the fault cannot change
    // its position.
    std::string text = R"({"objects": [{"name": "Arrow", "components": [
  {"type": "Animator", "states": )" +
                       std::string(GetParam().states);
    size_t offset = text.find(GetParam().at);
    ASSERT_NE(offset, std::string::npos);
    // Lines count from 1, so this is one more than the newlines before the fault.
    int line = 1 + static_cast<int>(
                       std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n'));
    // The distance from the last newline is already a column counted from 1. For NotAList the
    // states begin after 33 characters on the second line, giving scene.json:2:34.
    int column = static_cast<int>(offset - text.rfind('\n', offset));
    std::string prefix =
        "scene.json:" + std::to_string(line) + ":" + std::to_string(column) + ": expected ";
    std::string message = result.error->text();
    // A match at index 0, the only one this search may try, means that the message starts with the
    // prefix.
    EXPECT_EQ(message.rfind(prefix, 0), 0u) << message << "\nwanted " << prefix;
    EXPECT_NE(message.find(GetParam().says), std::string::npos) << message;
}

// Faults are reported at the value at issue: an unknown key points at the value after it, a
// missing name at the state's opening brace, and a wrong count at the whole list of values.
INSTANTIATE_TEST_SUITE_P(
    Files, AnimatorContentFault,
    testing::Values(
        ContentFault{"NotAList", R"({"name": "A"})", "{\"name\": \"A\"}",
                     "array of animation states"},
        ContentFault{"NoName", R"([{"length": 1}])", "{\"length", "\"name\""},
        ContentFault{"UnknownStateKey", R"([{"name": "A", "lenght": 1}])", "1}",
                     "key of a state (name, length"},
        ContentFault{"ZeroLength", R"([{"name": "A", "length": 0}])", "0}", "above 0"},
        ContentFault{"SameNameTwice", R"([{"name": "A"}, {"name": "A"}])", "\"A\"}]",
                     "not used before"},
        ContentFault{
            "UnknownProperty",
            R"([{"name": "A", "tracks": [{"property": "size", "times": [0], "values": [[1, 1, 1]]}]}])",
            "\"size", "position, scale, colour"},
        ContentFault{
            "TimesNotRising",
            R"([{"name": "A", "tracks": [{"property": "scale", "times": [0, 0.5, 0.5], "values": [[1, 1, 1], [1, 1, 1], [1, 1, 1]]}]}])",
            "0.5]", "rising from 0 to 1"},
        ContentFault{
            "TimeBeyondTheEnd",
            R"([{"name": "A", "tracks": [{"property": "scale", "times": [0, 2], "values": [[1, 1, 1], [1, 1, 1]]}]}])",
            "2]", "rising from 0 to 1"},
        ContentFault{
            "NoTimes",
            R"([{"name": "A", "tracks": [{"property": "scale", "times": [], "values": []}]}])",
            "[], \"values", "at least one"},
        ContentFault{
            "ValuesCountDiffers",
            R"([{"name": "A", "tracks": [{"property": "scale", "times": [0, 1], "values": [[1, 1, 1]]}]}])",
            "[[1, 1, 1]]", "2 values, one for each time, found 1"},
        ContentFault{
            "BadColourValue",
            R"([{"name": "A", "tracks": [{"property": "colour", "times": [0], "values": ["red"]}]}])",
            "\"red", "colour"},
        ContentFault{
            "SecondTrackForAProperty",
            R"([{"name": "A", "tracks": [{"property": "scale", "times": [0], "values": [[1, 1, 1]]}, {"property": "scale", "times": [0], "values": [[1, 1, 1]]}]}])",
            "\"scale\", \"times\": [0], \"values\": [[1, 1, 1]]}]", "one track per property"},
        ContentFault{"TransitionToUnknownState",
                     R"([{"name": "A", "transitions": [{"to": "B", "when": "Show"}]}])", "\"B",
                     "one of these states, found \"B\""},
        ContentFault{"TransitionWhenNotAString",
                     R"([{"name": "A", "transitions": [{"to": "A", "when": true}]}])", "true",
                     "a string"}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
