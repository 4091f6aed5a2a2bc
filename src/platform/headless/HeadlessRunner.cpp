// Scripted input and frame stepping without a window.
#include "platform/headless/HeadlessRunner.h"

#include "engine/scene/World.h"

#include <cmath>

namespace platform {

using engine::InputState;

// Each scheduling method only stores a closure; step runs it when its frame comes. Events for the
// same frame run in the order they were added, which the multimap guarantees. A frame already
// stepped is never looked up again, so an event set for one does not run.
void HeadlessRunner::pressKeyAt(std::uint64_t frame, engine::Key key) {
    script_.emplace(frame, [key](InputState& in) { in.pressKey(key); });
}

void HeadlessRunner::releaseKeyAt(std::uint64_t frame, engine::Key key) {
    script_.emplace(frame, [key](InputState& in) { in.releaseKey(key); });
}

void HeadlessRunner::tapKey(engine::Key key) {
    // After 10 steps the press falls on frame 11 and the release on 12, so the key is down for one
    // whole frame.
    pressKeyAt(frame_ + 1, key);
    releaseKeyAt(frame_ + 2, key);
}

void HeadlessRunner::pressMouseAt(std::uint64_t frame, int button, engine::Vec2 position) {
    script_.emplace(frame, [=](InputState& in) {
        // The pointer moves first, so the button changes at the given position and not at the old
        // one.
        in.setPointer(position);
        in.pressMouse(button);
    });
}

void HeadlessRunner::releaseMouseAt(std::uint64_t frame, int button, engine::Vec2 position) {
    script_.emplace(frame, [=](InputState& in) {
        in.setPointer(position);
        in.releaseMouse(button);
    });
}

void HeadlessRunner::tapMouse(engine::Vec2 position, int button) {
    pressMouseAt(frame_ + 1, button, position);
    releaseMouseAt(frame_ + 2, button, position);
}

void HeadlessRunner::movePointerAt(std::uint64_t frame, engine::Vec2 position) {
    script_.emplace(frame, [=](InputState& in) { in.setPointer(position); });
}

void HeadlessRunner::touchesAt(std::uint64_t frame, std::vector<engine::Touch> touches) {
    script_.emplace(frame, [t = std::move(touches)](InputState& in) { in.setTouches(t); });
}

void HeadlessRunner::padAt(std::uint64_t frame, engine::PadButton button, bool down) {
    script_.emplace(frame, [=](InputState& in) {
        if (down)
            in.pressPad(button);
        else
            in.releasePad(button);
    });
}

void HeadlessRunner::tapPad(engine::PadButton button) {
    padAt(frame_ + 1, button, true);
    padAt(frame_ + 2, button, false);
}

void HeadlessRunner::stickAt(std::uint64_t frame, engine::Vec2 tilt) {
    script_.emplace(frame, [=](InputState& in) { in.setLeftStick(tilt); });
}

void HeadlessRunner::step() {
    ++frame_;
    InputState& input = world_.input();
    // Order matters: the input opens its new frame, the events change it, and only then does the
    // world step, so the world sees them in that same frame.
    input.beginFrame();
    auto [first, last] = script_.equal_range(frame_);
    for (auto it = first; it != last; ++it) it->second(input);
    script_.erase(first, last);
    world_.step(deltaTime_);
}

void HeadlessRunner::step(int frames) {
    for (int i = 0; i < frames; ++i) step();
}

bool HeadlessRunner::stepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        step();
    }
    // The loop tests before each step, so this last test covers the final one. With maxFrames of 0
    // it is the only test and nothing is stepped.
    return done();
}

void HeadlessRunner::stepSeconds(float seconds) {
    // Rounds to whole frames: at 1/60 s, 0.5 seconds is 30 steps and 0.01 seconds (0.6 of a frame)
    // is 1.
    step(static_cast<int>(std::lround(seconds / deltaTime_)));
}

} // namespace platform
