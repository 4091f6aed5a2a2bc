// Behaviour enabling and the routines a behaviour owns.
#include "engine/scene/Behaviour.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cassert>

namespace engine {

// Runs a behaviour's activation callbacks and its coroutines. startRoutine takes over a coroutine
// handle and runs the first step at once, and resumeRoutines runs later steps pass by pass. A
// finished or cancelled routine loses its handle first and its list entry at the end of a pass. No
// coroutine may be destroyed while it runs, hence the running flag.
Behaviour::~Behaviour() {
    for (auto& r : routines_) {
        assert(!r->running && "a behaviour was destroyed from inside its own routine");
        if (r->handle) r->handle.destroy();
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && object().activeInHierarchy() && !object().isDestroyed();
}

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!object().world() || !object().activeInHierarchy()) return;
    if (enabled) world().startsMayBeDue_ = true;
    // activated_ makes the two callbacks alternate, and it is set before the call so that a nested
    // setEnabled sees the new state.
    if (enabled && !activated_) {
        activated_ = true;
        onActivate();
    } else if (!enabled && activated_) {
        activated_ = false;
        onDeactivate();
    }
}

void Behaviour::animating(Motion motion) const {
    if (object().world()) world().reportMotion(motion);
}

std::uint64_t Behaviour::startRoutine(Routine routine) {
    Routine::Handle handle = routine.release();
    if (!handle) return 0;
    if (!object().world() || !object().activeInHierarchy() || object().isDestroyed()) {
        handle.destroy();
        if (object().world()) world().log().error("Routine not started: its object is inactive");
        return 0;
    }
    World& w = world();
    auto entry = std::make_unique<RunningRoutine>();
    entry->handle = handle;
    entry->id = ++w.nextRoutineId_;
    entry->startedFrame = w.clock().frame;
    // The entry lives on the heap, so ref stays valid if the first step starts another routine and
    // routines_ reallocates.
    RunningRoutine& ref = *entry;
    routines_.push_back(std::move(entry));
    resumeOne(ref);
    return ref.id;
}

void Behaviour::resumeOne(RunningRoutine& routine) {
    routine.running = true;
    routine.handle.resume();
    routine.running = false;
    // A routine that cancelled itself is destroyed here, once its step has returned.
    if (routine.cancelled || routine.handle.done()) {
        routine.handle.destroy();
        routine.handle = {};
    }
}

void Behaviour::cancel(RunningRoutine& routine) {
    routine.cancelled = true;
    // A routine cancelled from inside itself finishes its current step first.
    if (!routine.running && routine.handle) {
        routine.handle.destroy();
        routine.handle = {};
    }
}

void Behaviour::stopRoutine(std::uint64_t id) {
    for (auto& r : routines_)
        if (r->id == id) cancel(*r);
}

void Behaviour::stopRoutines() {
    for (auto& r : routines_) cancel(*r);
}

size_t Behaviour::runningRoutineCount() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                             [](auto& r) { return r->handle && !r->cancelled; }));
}

WaitUntilTime Behaviour::waitSeconds(double seconds) const {
    return WaitUntilTime{world().clock().time + seconds};
}

void Behaviour::resumeRoutines(std::uint64_t frame) {
    // Routines started during this pass got their first step already; they wait a frame.
    size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RunningRoutine& r = *routines_[i];
        if (!r.handle || r.cancelled || r.startedFrame >= frame) continue;
        double& resumeAt = r.handle.promise().resumeAtTime;
        // A negative time means no timed wait. A wait of 2 seconds begun at 10 holds the routine
        // until the clock reaches 12; the reset keeps that old time from counting again.
        if (resumeAt >= 0) {
            if (world().clock().time < resumeAt) continue;
            resumeAt = -1;
        }
        resumeOne(r);
    }
    collectFinished();
}

void Behaviour::collectFinished() {
    // Runs after the loop, as erasing within it would shift the indexes; running entries stay
    // because resumeOne still uses them.
    std::erase_if(routines_, [](auto& r) { return !r->handle && !r->running; });
}

} // namespace engine
