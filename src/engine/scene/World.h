// World: the live scene, its frame loop, and the services behaviours reach through it.
//
// One frame, in order: pending start-ups; the fixed steps that are due (behaviours, then
// physics and triggers); pending start-ups again; pointer presses on colliders, then on the
// interface's controls; every
// behaviour's per-frame step; a gamepad's focus on the interface (after the steps, so that
// what in play claimed the pad this frame keeps it); every routine resumed once; the tasks
// asked for after the routines; deferred destruction; a scene load that was asked for.
// Nothing here reads the wall clock.
#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputState.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Motion.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InterfaceFocus.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Behaviour;
class Camera;
class DataFolder;
class Physics;
class Resources;
class PrefsStore;

class World {
public:
    using SceneBuilder = std::function<void(World&)>;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- objects ---------------------------------------------------------------------------
    // A new live object at the top of the scene or under `parent`.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Takes a detached tree into the scene: runs creation handlers in it (pre-order), then
    // activation where it is active in the hierarchy.
    SceneObject& adopt(std::unique_ptr<SceneObject> tree, SceneObject* parent = nullptr);
    // A copy of a template tree (content fields copied, private state fresh), placed at the
    // template's local placement under `parent`, or at the top of the scene.
    SceneObject& instantiate(const SceneObject& templateObject, SceneObject* parent = nullptr);
    // Marks an object and its subtree for destruction at the end of the frame. From the mark
    // on, look-ups no longer find it and its behaviours get no further steps; the memory stays
    // valid until the frame ends.
    void destroy(SceneObject& object);

    // The first active object with this name, searching depth-first from the top.
    SceneObject* find(std::string_view name) const;
    // Every active object with this tag.
    std::vector<SceneObject*> findWithTag(std::string_view tag) const;
    // The first component of type T on an active object, depth-first.
    template <class T> T* findComponent() const {
        T* found = nullptr;
        forEachActive([&](SceneObject& o) {
            if (!found) found = o.get<T>();
        });
        return found;
    }
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    void forEachActive(const std::function<void(SceneObject&)>& visit) const;

    // --- scenes ----------------------------------------------------------------------------
    // Scenes in build order; index 0 is the bootstrap scene.
    void registerScene(std::string name, SceneBuilder build);
    // Loads at the end of this frame: every object not kept across loads is destroyed.
    void loadScene(std::string_view name);
    void loadScene(int buildIndex);
    // Loads now; for start-up and tests, outside a frame.
    void loadSceneNow(std::string_view name);
    const std::string& activeSceneName() const { return activeScene_; }
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    // Keeps a top-level object (its whole tree) alive across scene loads.
    void keepAcrossLoads(SceneObject& object);
    bool isKeptAcrossLoads(const SceneObject& object) const;

    // --- the frame -------------------------------------------------------------------------
    // Steps one frame of `deltaTime` seconds with the input already fed for this frame.
    void step(float deltaTime);

    // What moved in the frame being stepped (during a frame) or the last one stepped (after
    // it). Behaviours report their own animation; input, running routines, objects made or
    // destroyed and scene loads count as Active on their own.
    void reportMotion(Motion motion) {
        Motion& into = inFrame_ ? motion_ : betweenFrames_;
        if (motion > into) into = motion;
        if (motion > motion_) motion_ = motion;
    }
    Motion motion() const { return motion_; }
    // Runs `task` once in the frame being stepped, after every routine has resumed: for what
    // must see this frame's motions end before the next frame's input is read.
    void afterRoutines(std::function<void()> task) { afterRoutines_.push_back(std::move(task)); }

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    float deltaTime() const { return clock_.currentDelta(); }
    Random& random() { return random_; }
    Log& log() { return log_; }
    // The gamepad's focus on the interface.
    const InterfaceFocus& interfaceFocus() const { return interfaceFocus_; }
    InputState& input() { return input_; }
    const InputState& input() const { return input_; }
    Physics& physics() { return *physics_; }

    // Services the app provides; absent ones are faults of the set-up, caught at first use.
    Resources& resources() const;
    void setResources(Resources* resources) { resources_ = resources; }
    // The registry, or null when none was given (a renderer drawing a bare world).
    Resources* resourcesIfAny() const { return resources_; }
    PrefsStore& prefs() const;
    void setPrefs(PrefsStore* prefs) { prefs_ = prefs; }
    // The per-user folder for player files; null when the app gave none (nothing is saved).
    const DataFolder* dataFolder() const { return dataFolder_; }
    void setDataFolder(const DataFolder* folder) { dataFolder_ = folder; }
    // A run that only tries something out (a level file, the demo) keeps results in memory by
    // choice and leaves the player's saved progress as it is.
    bool progressStaysInMemory() const { return progressStaysInMemory_; }
    void setProgressStaysInMemory(bool inMemory) { progressStaysInMemory_ = inMemory; }

    // The screen in pixels; the platform sets it, headless runs keep 1280 x 720.
    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 size) { screenSize_ = size; }
    // Screen pixels per CSS pixel (a point on a phone): 1 on most monitors, 2 to 3 on phones.
    float pixelDensity() const { return pixelDensity_; }
    void setPixelDensity(float density) { pixelDensity_ = density > 0 ? density : 1; }
    // The camera on the first active object tagged "MainCamera", if any.
    Camera* mainCamera() const;

    // Asks the app to quit at the end of the frame.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // The run ends: every active behaviour hears onQuit once, in creation order. The app calls
    // it outside a frame, just before the process leaves.
    void endRun();
    // Whether the platform is a phone (Android or iOS); the platform sets it.
    bool isPhone() const { return isPhone_; }
    void setIsPhone(bool phone) { isPhone_ = phone; }
    // Whether the game may end itself: not in a browser's page, which its browser closes.
    bool canQuit() const { return canQuit_; }
    void setCanQuit(bool can) { canQuit_ = can; }

private:
    friend class SceneObject;
    friend class Behaviour;
    void registerTree(SceneObject& root);
    void registerComponent(Component& component);
    void unregisterTree(SceneObject& root);
    void activationChanged(SceneObject& root, bool nowActive);
    void runPendingStarts();
    void runFixedSteps();
    void dispatchPointerPresses();
    void flushDestroyed();
    void performSceneLoad(size_t index);
    void reparent(SceneObject& object, SceneObject* newParent);
    void resumeRoutines();
    void compactBehaviours();
    bool isMarked(const SceneObject& o) const;

    Clock clock_;
    Random random_;
    InterfaceFocus interfaceFocus_;
    Log log_;
    InputState input_;
    std::unique_ptr<Physics> physics_;
    Resources* resources_ = nullptr;
    PrefsStore* prefs_ = nullptr;
    const DataFolder* dataFolder_ = nullptr;
    bool progressStaysInMemory_ = false;
    Vec2 screenSize_{1280, 720};
    float pixelDensity_ = 1;
    bool quitRequested_ = false;
    bool isPhone_ = false;
    bool canQuit_ = true;

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<SceneObject*> kept_;
    // Every behaviour in the world in creation order; removed entries become null until the
    // end of the frame, so passes over it stay stable while it changes.
    std::vector<Behaviour*> behaviours_;
    std::vector<SceneObject*> marked_;
    std::vector<std::function<void()>> afterRoutines_, runningAfterRoutines_;
    // A start may be due: behaviours came, or something became active or enabled. While none
    // is, the frame does not look through every behaviour for one.
    bool startsMayBeDue_ = false;
    bool behaviourGaps_ = false; // destroyed behaviours left empty places in behaviours_
    bool inFrame_ = false;
    Motion motion_ = Motion::Active;        // nothing has been drawn yet
    Motion betweenFrames_ = Motion::Active; // reported outside a frame, for the next one
    std::uint64_t nextRoutineId_ = 0;

    struct SceneEntry {
        std::string name;
        SceneBuilder build;
    };
    std::vector<SceneEntry> scenes_;
    std::string activeScene_;
    std::optional<size_t> pendingScene_;
};

} // namespace engine
