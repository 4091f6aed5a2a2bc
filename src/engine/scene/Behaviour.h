// Behaviour: a game component with handlers the frame loop calls, and routines it owns.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Motion.h"
#include "engine/scene/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Collider;

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    // Disabling stops the behaviour's steps (and its routines); enabling runs activation again.
    void setEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Handlers, in the order the engine calls them over a behaviour's life.
    virtual void onCreate() {}   // when made, after content fields are set
    virtual void onActivate() {} // each time it becomes active and enabled
    virtual void onDeactivate() {}
    virtual void start() {} // once, before its first step
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void onPointerDown() {} // a pointer press on this object's collider
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onDestroy() {}
    // The program is about to end (the world is not taken apart first): a last chance to keep
    // what the player must not lose.
    virtual void onQuit() {}

    // Starts a routine; its first step runs before this returns. Returns an id for stopRoutine,
    // or 0 when the behaviour is not active (the routine is then dropped).
    std::uint64_t startRoutine(Routine routine);
    void stopRoutine(std::uint64_t id);
    void stopRoutines();
    size_t runningRoutineCount() const;

    // Says this behaviour changed what is on screen in this frame, so the frame is drawn: call
    // it in every frame that moves, fades or recolours something, including the last one.
    // Scenery that loops for its own sake says Motion::Ambient and is drawn at a lower rate.
    void animating(Motion motion = Motion::Active) const;

    // Awaitable: resume after `seconds` of game time.
    WaitUntilTime waitSeconds(double seconds) const;

private:
    friend class World;
    struct RunningRoutine {
        Routine::Handle handle;
        std::uint64_t id;
        std::uint64_t startedFrame;
        bool running = false; // inside a resume right now
        bool cancelled = false;
    };
    void resumeRoutines(std::uint64_t frame);
    void resumeOne(RunningRoutine& routine);
    void cancel(RunningRoutine& routine);
    void collectFinished();

    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool activated_ = false; // onActivate ran and no onDeactivate since
    size_t worldIndex_ = 0;  // place in the world's behaviour list
    std::vector<std::unique_ptr<RunningRoutine>> routines_;
};

} // namespace engine
