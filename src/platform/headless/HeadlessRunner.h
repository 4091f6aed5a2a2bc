// HeadlessRunner: steps a world frame by frame with scripted input, for tests and tools.
#pragma once

#include "engine/input/InputState.h"
#include "engine/math/Vec2.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace engine {
class World;
}

namespace platform {

class HeadlessRunner {
public:
    explicit HeadlessRunner(engine::World& world, float deltaTime = 1.0f / 60.0f)
        : world_(world), deltaTime_(deltaTime) {}

    float deltaTime() const { return deltaTime_; }
    void setDeltaTime(float dt) { deltaTime_ = dt; }
    // The number of frames stepped so far.
    std::uint64_t frame() const { return frame_; }

    // Scripted input, applied at the start of the given frame (counted from 1).
    void pressKeyAt(std::uint64_t frame, engine::Key key);
    void releaseKeyAt(std::uint64_t frame, engine::Key key);
    // Press and release on consecutive frames, starting next frame.
    void tapKey(engine::Key key);
    void pressMouseAt(std::uint64_t frame, int button, engine::Vec2 position);
    void releaseMouseAt(std::uint64_t frame, int button, engine::Vec2 position);
    void tapMouse(engine::Vec2 position, int button = 0);
    // The mouse (or the first finger) moves to `position` without a button changing.
    void movePointerAt(std::uint64_t frame, engine::Vec2 position);
    void touchesAt(std::uint64_t frame, std::vector<engine::Touch> touches);
    // A gamepad: a button pressed or let go, or the left stick tilted, at the given frame.
    void padAt(std::uint64_t frame, engine::PadButton button, bool down);
    void tapPad(engine::PadButton button);
    void stickAt(std::uint64_t frame, engine::Vec2 tilt);

    // One frame: this frame's scripted input, then World::step.
    void step();
    void step(int frames);
    // Steps until `done` holds (checked before each frame) or `maxFrames` pass; true if it held.
    bool stepUntil(const std::function<bool()>& done, int maxFrames);
    // Steps `seconds` of game time.
    void stepSeconds(float seconds);

private:
    using Event = std::function<void(engine::InputState&)>;
    engine::World& world_;
    float deltaTime_;
    std::uint64_t frame_ = 0;
    std::multimap<std::uint64_t, Event> script_;
};

} // namespace platform
