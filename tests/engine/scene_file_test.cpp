// Scene files: every field kind set by name, references resolved, templates placed, and every
// fault reported as "path:line:column: expected ..." with no partial scene.
#include "content_probe.h"
#include "content_support.h"

#include "engine/content/ObjectCopy.h"
#include "engine/content/SceneFile.h"
#include "engine/scene/World.h"

using namespace contenttest;
using engine::parseSceneFile;
using engine::SceneObject;

namespace {

// Feeds scene text to the parser and inspects the object trees it returns, or the position and
// wording of the error. The fixture first registers the probe component types and fills the
// resources, since the parser looks both up by name. Parsed roots belong to the result until a
// World adopts them. Templates are registered in the same resources, and each use must yield a
// separate copy. The fault cases share one wrapper text, from which the expected line and column
// are computed.
class SceneFileTest : public testing::Test {
protected:
    void SetUp() override {
        registerProbes();
        addProbeResources(resources);
    }
    engine::SceneFileResult load(const std::string& text) {
        // The path is only a label for error messages here, as the text is already in memory.
        return parseSceneFile(text, "scene.json", resources);
    }
    engine::Resources resources;
};

// The button refers to "Other" before that object appears in the file, so references can be
// resolved only once the whole tree exists. The second probe covers the alternative spellings: an
// enum value by number and a colour as a list of numbers.
const char* FULL_SCENE = R"({"objects": [
  {"name": "Canvas", "children": [
    {"name": "Panel", "children": [
      {"name": "Button", "components": [
        {"type": "ContentProbe", "flag": true, "count": -7, "kind": "Ice", "speed": 2.5, "label": "go",
         "anchor": [0.5, 1], "offset": [1, 2, 3], "turn": [0, 90, 0], "colour": "#ff800040",
         "ints": [1, 2, 3], "floats": [0.25, -1], "words": ["a", "b"], "points": [[1, 0, 0], [0, 0, 1]],
         "target": "Canvas/Panel", "targets": ["Other", null, "Canvas/Panel/Button"],
         "material": "Default/Materials/bg", "clip": "Sounds/roll", "sprite": "_icons/2",
         "sprites": ["_icons/1", "_icons/2"], "clips": ["Sounds/drop"],
         "onClick": [{"target": "Other", "component": "ContentCounter", "action": "bump"},
                     {"target": "Canvas/Panel/Button", "component": "ContentProbe", "action": "btnClick"}]}
      ]}
    ]}
  ]},
  {"name": "Other", "components": [{"type": "ContentCounter"}, {"type": "ContentProbe", "kind": 1,
                                     "colour": [0.5, 0.25, 1]}]}
]})";

} // namespace

TEST_F(SceneFileTest, SetsEveryKindOfFieldByName) {
    auto result = load(FULL_SCENE);
    ASSERT_TRUE(result.ok()) << result.error->text();
    ASSERT_EQ(result.roots.size(), 2u);
    SceneObject& panel = result.roots[0]->child(0);
    SceneObject& button = panel.child(0);
    SceneObject& other = *result.roots[1];
    auto* p = button.get<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->count, -7);
    EXPECT_EQ(p->kind, Kind::Ice);
    EXPECT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->label, "go");
    EXPECT_TRUE(p->anchor.exactlyEquals({0.5f, 1}));
    EXPECT_TRUE(p->offset.exactlyEquals({1, 2, 3}));
    // A turn of 90 about Y carries forward onto right.
    EXPECT_TRUE(approximatelyEqual(p->turn * engine::Vec3{0, 0, 1}, {1, 0, 0}));
    // The hex pairs are red, green, blue and alpha, each divided by 255: ff gives 1, 80 gives
    // 128/255 and 40 gives 64/255.
    EXPECT_EQ(p->colour, (engine::Rgba{1, 128 / 255.0f, 0, 64 / 255.0f}));
    EXPECT_EQ(p->ints, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(p->floats, (std::vector<float>{0.25f, -1}));
    EXPECT_EQ(p->words, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(p->points.size(), 2u);
    EXPECT_TRUE(p->points[1].exactlyEquals({0, 0, 1}));
    EXPECT_EQ(p->target, &panel);
    // The null keeps its place in the list, so the positions of the later entries do not shift.
    EXPECT_EQ(p->targets, (std::vector<SceneObject*>{&other, nullptr, &button}));
    // Pointers are compared because a field has to refer to the registered resource itself and not
    // to a copy.
    EXPECT_EQ(p->material, resources.material("Default/Materials/bg"));
    EXPECT_EQ(p->clip, resources.clip("Sounds/roll"));
    EXPECT_EQ(p->sprite, resources.sprite("_icons/2"));
    EXPECT_EQ(p->sprites, (std::vector<engine::Sprite*>{resources.sprite("_icons/1"),
                                                        resources.sprite("_icons/2")}));
    EXPECT_EQ(p->clips, (std::vector<engine::AudioClip*>{resources.clip("Sounds/drop")}));

    auto* q = other.get<Probe>();
    // The file says 1, which counts from 0 through Normal, Stone and Ice.
    EXPECT_EQ(q->kind, Kind::Stone);
    // A colour of three numbers is opaque: the alpha left out becomes 1.
    EXPECT_EQ(q->colour, (engine::Rgba{0.5f, 0.25f, 1, 1}));

    // A click reaches both bound handlers, in file order.
    p->onClick.invoke();
    p->onClick.invoke();
    EXPECT_EQ(other.get<Counter>()->bumps, 2);
    EXPECT_EQ(p->clicks, 2);
    // A binding keeps the resolved target next to the action's name as the file gave it.
    EXPECT_EQ(p->onClick.bindings()[0].target, &other);
    EXPECT_EQ(p->onClick.bindings()[0].action, "bump");
}

TEST_F(SceneFileTest, PlacesObjectsAndTheWorldSeesTheFieldsAtCreation) {
    auto result = load(R"({"objects": [{"name": "Level001", "tag": "GameController", "layer": 2,
        "position": [1, 2, -3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
        "components": [{"type": "ContentProbe", "speed": 4}],
        "children": [{"name": "Hidden", "active": false, "components": [{"type": "ContentProbe", "enabled": false}]}]}]})");
    ASSERT_TRUE(result.ok()) << result.error->text();
    engine::World world;
    // Adoption takes ownership of the root, and the returned reference is the way to reach it
    // afterwards, as the pointer in the result has been moved from.
    SceneObject& level = world.adopt(std::move(result.roots[0]));
    EXPECT_EQ(world.find("Level001"), &level);
    EXPECT_EQ(world.findWithTag("GameController"), std::vector<SceneObject*>{&level});
    EXPECT_EQ(level.layer(), 2);
    EXPECT_TRUE(level.transform().position().exactlyEquals({1, 2, -3}));
    EXPECT_TRUE(approximatelyEqual(level.transform().eulerAngles(), {0, 90, 0}));
    EXPECT_TRUE(level.transform().localScale().exactlyEquals({2, 2, 2}));
    // The probe noted its speed when it was created in the world. Seeing 4 there means that fields
    // are filled in before that moment.
    EXPECT_EQ(level.get<Probe>()->speedAtCreate, 4);
    EXPECT_EQ(world.find("Hidden"), nullptr); // inactive
    EXPECT_FALSE(level.child(0).activeSelf());
    // The component's enabled flag is separate from the object's active flag, and the file sets
    // both.
    EXPECT_FALSE(level.child(0).get<Probe>()->enabled());
}

TEST_F(SceneFileTest, TemplatesArePlacedAsCopiesWithTheirOwnInnerReferences) {
    auto rotate = std::make_unique<SceneObject>("Rotate");
    auto& rootProbe = rotate->add<Probe>();
    rootProbe.speed = 5;
    rootProbe.count = 1;
    SceneObject& gear = rotate->addChild(std::make_unique<SceneObject>("Gear"));
    auto& gearProbe = gear.add<Probe>();
    // The gear points back at the template's own root, in a field and in a click binding. These
    // are the references that a copy has to redirect to itself.
    gearProbe.target = rotate.get();
    gearProbe.onClick.add({rotate.get(), "ContentProbe", "btnClick", {}});
    // rotate is empty after the move, so the root is reached through the returned reference.
    // rootProbe is still read further down, which relies on the template keeping this very object.
    SceneObject* templateRoot = &resources.addTemplate("Prefabs/Rotate", std::move(rotate));

    auto result = load(R"({"objects": [
      {"template": "Prefabs/Rotate", "name": "A", "position": [1, 0, 2],
       "components": [{"type": "ContentProbe", "count": 9}], "children": [{"name": "Extra"}]},
      {"template": "Prefabs/Rotate", "components": [{"type": "ContentCounter"}]}]})");
    ASSERT_TRUE(result.ok()) << result.error->text();
    SceneObject& a = *result.roots[0];
    SceneObject& b = *result.roots[1];
    EXPECT_EQ(a.name(), "A");
    EXPECT_EQ(b.name(), "Rotate");
    EXPECT_TRUE(a.transform().localPosition().exactlyEquals({1, 0, 2}));
    EXPECT_EQ(a.getAll<Probe>().size(), 1u); // the file's entry set the copy's own probe
    EXPECT_EQ(a.get<Probe>()->count, 9);
    // Only count is listed in the file. Fields it leaves out keep the template's values, here a
    // speed of 5.
    EXPECT_EQ(a.get<Probe>()->speed, 5);
    EXPECT_EQ(b.get<Probe>()->count, 1);
    // The template has no counter, so this entry adds a component where the probe entry of A
    // changed an existing one.
    EXPECT_NE(b.get<Counter>(), nullptr);
    // Children from the file come after those copied from the template: Gear first, then Extra.
    EXPECT_EQ(a.childCount(), 2u);
    EXPECT_EQ(a.child(1).name(), "Extra");
    EXPECT_EQ(rootProbe.count, 1); // the template itself is untouched

    auto* copiedGear = a.findChild("Gear")->get<Probe>();
    // Had the reference been copied as it stood, it would still point at the template's root.
    EXPECT_EQ(copiedGear->target, &a);
    copiedGear->onClick.invoke();
    // The click must arrive at the copy's probe. A binding left on the template would raise the
    // counter checked on the next line instead.
    EXPECT_EQ(a.get<Probe>()->clicks, 1);
    EXPECT_EQ(templateRoot->get<Probe>()->clicks, 0);
}

struct Fault {
    const char* name;
    // Describes a single object that is placed as a child of "Root", which is why paths inside it
    // start with "Root/".
    const char* text;
    // The search covers the wrapper as well, so the text must not occur earlier by chance. For an
    // unknown key the place is its value: in {"nmae": "A"} the error points at "A". For a missing
    // key it is the opening brace of the entry that lacks it.
    const char* at;   // the first occurrence of this text is where the fault is reported
    const char* says; // part of the message after "expected"
};

// Inherits the registered probes and resources, so the names used in a case fail only where the
// case means them to.
class SceneFileFault : public SceneFileTest, public testing::WithParamInterface<Fault> {};

TEST_P(SceneFileFault, FailsTheWholeLoadSayingWhereAndWhat) {
    std::string text =
        std::string("{\"objects\": [\n  {\"name\": \"Root\", \"children\": [\n    ") +
        GetParam().text + "\n  ]}\n]}";
    auto result = load(text);
    ASSERT_FALSE(result.ok());
    // Valid objects around the fault are discarded too, so a caller never receives part of a
    // scene.
    EXPECT_TRUE(result.roots.empty());
    size_t offset = text.find(GetParam().at);
    ASSERT_NE(offset, std::string::npos);
    int line = 1 + static_cast<int>(
                       std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n'));
    // Columns count from 1, as the distance from the preceding line break. In the BadJson case the
    // closing brace is 13 characters into the inserted text, so the message must start with
    // "scene.json:3:18: expected ".
    int column = static_cast<int>(offset - text.rfind('\n', offset));
    std::string prefix =
        "scene.json:" + std::to_string(line) + ":" + std::to_string(column) + ": expected ";
    std::string message = result.error->text();
    // Searching at position 0 only demands that the message begins with the prefix.
    EXPECT_EQ(message.rfind(prefix, 0), 0u) << message << "\nwanted " << prefix;
    EXPECT_NE(message.find(GetParam().says), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Files, SceneFileFault,
    testing::Values(
        Fault{"UnknownComponentType", R"({"components": [{"type": "RollCub"}]})", "\"RollCub",
              "registered component type"},
        Fault{"ComponentWithoutType", R"({"components": [{"speed": 1}]})", "{\"speed", "\"type\""},
        Fault{"UnknownField", R"({"components": [{"type": "ContentProbe", "sped": 1}]})", "1}",
              "field of ContentProbe (flag, count"},
        Fault{"WrongValueType", R"({"components": [{"type": "ContentProbe", "speed": "fast"}]})",
              "\"fast", "a number, found the string \"fast\""},
        Fault{"FractionForInt", R"({"components": [{"type": "ContentProbe", "count": 1.5}]})",
              "1.5", "32-bit integer"},
        Fault{"UnknownEnumName", R"({"components": [{"type": "ContentProbe", "kind": "Lava"}]})",
              "\"Lava", "one of Normal, Stone, Ice"},
        Fault{"EnumNumberOutOfRange", R"({"components": [{"type": "ContentProbe", "kind": 3}]})",
              "3}", "from 0 to 2"},
        Fault{"ShortVector", R"({"components": [{"type": "ContentProbe", "offset": [1, 2]}]})",
              "[1, 2]", "3 numbers"},
        Fault{"BadColour", R"({"components": [{"type": "ContentProbe", "colour": "#12345"}]})",
              "\"#12345", "colour"},
        Fault{"BadListItem", R"({"components": [{"type": "ContentProbe", "words": ["a", 2]}]})",
              "2]", "a string"},
        Fault{"UnresolvedReference",
              R"({"name": "A", "components": [{"type": "ContentProbe", "target": "Root/B"}]})",
              "\"Root/B", "object in this file"},
        Fault{"UnresolvedListReference",
              R"({"components": [{"type": "ContentProbe", "targets": ["Root", "Nope"]}]})",
              "\"Nope", "object in this file"},
        Fault{"UnknownMaterial",
              R"({"components": [{"type": "ContentProbe", "material": "Default/Materials/bgg"}]})",
              "\"Default/Materials/bgg", "registered material"},
        Fault{"UnknownSpriteInList",
              R"({"components": [{"type": "ContentProbe", "sprites": ["_icons/1", "_icons/9"]}]})",
              "\"_icons/9", "registered sprite"},
        Fault{"UnknownClip", R"({"components": [{"type": "ContentProbe", "clip": "Sounds/x"}]})",
              "\"Sounds/x", "registered sound clip"},
        Fault{"UnknownTemplate", R"({"template": "Prefabs/Nope"})", "\"Prefabs/Nope",
              "registered template"},
        Fault{"UnknownObjectKey", R"({"nmae": "A"})", "\"A\"", "key of an object (name, tag"},
        Fault{"ChildrenNotAnArray", R"({"children": {}})", "{}", "array of child objects"},
        Fault{
            "BindingToAbsentComponent",
            R"({"components": [{"type": "ContentProbe", "onClick": {"target": "Root", "component": "ContentCounter", "action": "bump"}}]})",
            "\"ContentCounter", "component that \"Root\" carries"},
        Fault{
            "BindingToUnknownAction",
            R"({"name": "B", "components": [{"type": "ContentProbe", "onClick": {"target": "Root/B", "component": "ContentProbe", "action": "btnClik"}}]})",
            "\"btnClik", "action of ContentProbe"},
        Fault{
            "BindingWithoutAction",
            R"({"components": [{"type": "ContentProbe", "onClick": {"target": "Root", "component": "ContentProbe"}}]})",
            "{\"target", "binding"},
        Fault{"BadJson", R"({"name": "A",})", "}", "string key"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SceneFileTest, TheFileMustHoldAnObjectList) {
    for (const char* text : {"[]", R"({"objects": {}})", R"({"objects": [], "extra": 1})", "{}"}) {
        auto result = load(text);
        ASSERT_FALSE(result.ok()) << text;
        EXPECT_EQ(result.error->text().rfind("scene.json:1:", 0), 0u) << result.error->text();
    }
    // An empty list is a valid scene without roots, in contrast to a missing one.
    EXPECT_TRUE(load(R"({"objects": []})").ok());
}

TEST_F(SceneFileTest, LoadsFromDiskAndNamesAMissingFile) {
    TempFolder dir;
    dir.write("Title.json", R"({"objects": [{"name": "Canvas"}]})");
    auto result = engine::loadSceneFile(dir / "Title.json", resources);
    ASSERT_TRUE(result.ok()) << result.error->text();
    EXPECT_EQ(result.roots[0]->name(), "Canvas");
    auto missing = engine::loadSceneFile(dir / "Nope.json", resources);
    ASSERT_FALSE(missing.ok());
    // The message has to contain the full path, so that the user can tell which file was looked
    // for.
    EXPECT_NE(missing.error->text().find((dir / "Nope.json").string()), std::string::npos);
}
