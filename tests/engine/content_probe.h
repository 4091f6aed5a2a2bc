// Test components for content files: one field of every kind content can set, and an action.
#pragma once

#include "engine/content/ContentEvent.h"
#include "engine/content/Resources.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Fields.h"

#include <cstdint>
#include <string>
#include <vector>

namespace contenttest {

// Declares two behaviours whose public members let a test see what a content file did to them.
// Probe binds its members to the names that content writes, and Counter offers just an action.
// Call registerProbes before loading content that uses either type, and addProbeResources where
// the content refers to the shared resource names.
enum class Kind : std::int32_t { Normal, Stone, Ice };

class Probe : public engine::Behaviour {
public:
    bool flag = false;
    std::int32_t count = 0;
    Kind kind = Kind::Normal;
    float speed = 0;
    std::string label;
    engine::Vec2 anchor;
    engine::Vec3 offset;
    engine::Quat turn;
    engine::Rgba colour;
    std::vector<std::int32_t> ints;
    std::vector<Kind> unused; // not declared: private state
    std::vector<float> floats;
    std::vector<std::string> words;
    std::vector<engine::Vec3> points;
    engine::SceneObject* target = nullptr;
    std::vector<engine::SceneObject*> targets;
    engine::Material* material = nullptr;
    engine::AudioClip* clip = nullptr;
    engine::Sprite* sprite = nullptr;
    std::vector<engine::Sprite*> sprites;
    std::vector<engine::AudioClip*> clips;
    engine::ContentEvent onClick;

    int clicks = 0;           // private: counts btnClick
    // Starts at -1, unlike speed's 0, so a test can tell that onCreate has not run from a creation
    // with the default speed.
    float speedAtCreate = -1; // what onCreate saw

    // Members are bound by reference, so loading writes straight into this object. A new member
    // stays out of content's reach until it is named here.
    void declareFields(engine::Fields& f) override {
        f("flag", flag)("count", count)("speed", speed)("label", label)("anchor", anchor)("offset",
                                                                                          offset);
        // The names carry no values, so they must stay in the order of the enumerators: Normal 0,
        // Stone 1, Ice 2.
        f.enumeration("kind", kind, {"Normal", "Stone", "Ice"});
        f("turn", turn)("colour", colour)("ints", ints)("floats", floats)("words", words)("points",
                                                                                          points);
        f("target", target)("targets", targets)("material", material)("clip", clip)("sprite",
                                                                                    sprite);
        f("sprites", sprites)("clips", clips)("onClick", onClick);
        f.action("btnClick", [this] { ++clicks; });
    }
    // Copies the speed as it is at creation, which shows whether content had been applied by then.
    void onCreate() override { speedAtCreate = speed; }
};

class Counter : public engine::Behaviour {
public:
    int bumps = 0;
    void declareFields(engine::Fields& f) override {
        f.action("bump", [this] { ++bumps; });
    }
};

// The strings are what content gives as a component's "type", so changing one breaks the files
// that use it.
inline void registerProbes() {
    engine::registerEngineComponents();
    engine::ComponentTypes::instance().add<Probe>("ContentProbe");
    engine::ComponentTypes::instance().add<Counter>("ContentCounter");
}

// Resources that the test files refer to.
inline void addProbeResources(engine::Resources& resources) {
    // Empty resources are enough here, as they only give the names something to resolve to.
    resources.addMaterial("Default/Materials/bg", {});
    resources.addClip("Sounds/roll", {});
    resources.addClip("Sounds/drop", {});
    resources.addSprite("_icons/1", {});
    resources.addSprite("_icons/2", {});
}

} // namespace contenttest
