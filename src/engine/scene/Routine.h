// Routine: a multi-frame behaviour step written as a C++20 coroutine (co_await nextFrame()).
//
// A routine is started by Behaviour::startRoutine, which runs its first step at once. The world
// resumes every suspended routine once per frame, after all per-frame steps. Stopping the
// behaviour (destruction, deactivation, stopRoutines) cancels its routines.
#pragma once

#include "engine/scene/Coroutine.h"

#include <exception>

namespace engine {

class Routine {
public:
    struct promise_type {
        // When set, the routine waits until the world's time reaches this value.
        double resumeAtTime = -1;
        Routine get_return_object() {
            return Routine{co::coroutine_handle<promise_type>::from_promise(*this)};
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

// Suspends the routine until the next frame's routine pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(co::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};
inline NextFrame nextFrame() { return {}; }

// Suspends the routine until the world's time has advanced by `seconds`.
struct WaitUntilTime {
    double time;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().resumeAtTime = time; }
    void await_resume() const noexcept {}
};

} // namespace engine
