// The shipped scenes straight into a level, with helpers to press interface elements by path.
#pragma once

#include "engine/content/PrefsStore.h"
#include "engine/content/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/InterfaceLayout.h"
#include "flow/Configuration.h"
#include "flow/GameLaunch.h"
#include "flow/GameScenes.h"
#include "flow/MainController.h"
#include "level/LevelController.h"
#include "platform/gl/BuiltinMaterials.h"
#include "platform/headless/HeadlessRunner.h"
#include "ui/UIController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace uitest {

inline const std::filesystem::path CONTENT = std::filesystem::path(PEBBLIX_SOURCE_DIR) / "content";

// The screens the interface pictures are taken on: a 16:9 and a 21:9 monitor, a 9:16 and a
// 9:19.5 phone upright and a phone on its side, and the smallest phone the text must stay
// legible on.
struct ScreenShape {
    const char* name;
    int width, height;
    bool phone = false;
};
inline constexpr ScreenShape SCREEN_SHAPES[] = {{"wide", 1280, 720},
                                                {"ultrawide", 1680, 720},
                                                {"phone", 720, 1280, true},
                                                {"tallphone", 720, 1560, true},
                                                {"sidephone", 1560, 720, true},
                                                {"smallphone", 360, 640, true}};

struct InLevel : ::testing::Test {
    engine::Resources resources;
    engine::PrefsStore prefs;
    engine::World world;
    platform::HeadlessRunner runner{world};

    InLevel() {
        flow::registerGameComponents();
        world.setResources(&resources);
        world.setPrefs(&prefs);
    }

    void SetUp() override {
        auto content = flow::GameContent::inFolder(CONTENT);
        auto fault = flow::loadGameResources(content, resources);
        ASSERT_FALSE(fault) << fault->text();
        // The renderer's own looks, as the game adds them before building its scenes.
        platform::gl::BuiltinMaterials::addTo(resources);
        fault = flow::registerGameScenes(world, content);
        ASSERT_FALSE(fault) << fault->text();
    }

    // Into `level`, past its intro, with the interface slid in.
    void enterLevel(int level) {
        ASSERT_TRUE(flow::startGameAtLevel(world, level));
        runner.step();
        ASSERT_NE(activeLevel(), nullptr);
        runner.step(30);
        runner.tapKey(engine::Key::Space);
        ASSERT_TRUE(runner.stepUntil([&] { return !activeLevel()->isPaused; }, 900));
        runner.stepSeconds(1.5f);
    }

    level::LevelController* activeLevel() const {
        for (engine::SceneObject* root : world.findWithTag("GameController"))
            if (auto* lc = root->get<level::LevelController>()) return lc;
        return nullptr;
    }
    ui::UIController& ui() const { return *world.findComponent<ui::UIController>(); }
    flow::MainController& main() const { return *flow::MainController::instanceRef; }
    flow::Configuration& config() const {
        return *world.find("_MainGameController")->get<flow::Configuration>();
    }

    // The object at a "/"-separated path from the top of the scene, active or not.
    engine::SceneObject* at(const std::string& path) const {
        engine::SceneObject* o = nullptr;
        size_t start = 0;
        while (start <= path.size()) {
            size_t end = path.find('/', start);
            std::string name = path.substr(start, end == std::string::npos ? end : end - start);
            engine::SceneObject* next = nullptr;
            if (!o) {
                for (auto& r : world.roots())
                    if (r->name() == name && !r->isDestroyed()) next = r.get();
            } else {
                for (auto& c : o->children())
                    if (c->name() == name) next = c.get();
            }
            if (!next) return nullptr;
            o = next;
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return o;
    }
    // Where the element is drawn now, in pixels; nothing when it is not drawn.
    std::optional<engine::ScreenRect> drawnAt(const std::string& path) const {
        engine::SceneObject* target = at(path);
        std::optional<engine::ScreenRect> found;
        engine::forEachInterfaceElement(world, world.screenSize(),
                                        [&](engine::SceneObject& o, const engine::ScreenRect& r) {
                                            if (&o == target) found = r;
                                        });
        return found;
    }
    engine::Vec2 pointIn(const std::string& path, float fx = 0.5f, float fy = 0.5f) const {
        auto r = drawnAt(path);
        EXPECT_TRUE(r) << path << " is not on screen";
        if (!r) return {-1, -1};
        return {r->min.x + (r->max.x - r->min.x) * fx, r->min.y + (r->max.y - r->min.y) * fy};
    }
    // A player's tap on the element, then a frame for what it started.
    void press(const std::string& path) {
        runner.tapMouse(pointIn(path));
        runner.step(3);
    }
};

} // namespace uitest
