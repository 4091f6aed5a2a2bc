// The level-select view's camera: key steps, finger drags, settling and remembering.
#include "ui/Scroller.h"

#include "engine/content/PrefsStore.h"
#include "engine/input/InputState.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {
constexpr const char* STARTING_POSITION = "StartingPosition";
} // namespace

void Scroller::startAtWorldOf(engine::PrefsStore& prefs, std::int32_t level) {
    constexpr std::int32_t LEVELS_PER_WORLD = 12;
    // The division is between integers, so levels 1 to 12 give x = 0 and level 13 gives x = 8.
    // This sets the value without calling save().
    prefs.setFloat(STARTING_POSITION, STEP * static_cast<float>((level - 1) / LEVELS_PER_WORLD));
}

float Scroller::settleX(float x) const {
    // The ends pull from 3 units away and are tested first: with the default bounds, x = 2.5
    // settles on 0 and x = 30 on 32.
    if (x < min + 3) return min;
    if (x > max - 3) return max;
    // The world whose stop the rounded position falls in, or the one after it once the drag is
    // more than half-way past that stop.
    const float base = STEP * std::trunc(std::nearbyint(x) / STEP);
    // For x = 13 the base is 8 and the remainder 5 is over 4, so it settles on 16; for x = 11 the
    // remainder is 3 and it stays on 8.
    return std::fmod(x, STEP) > STEP / 2 ? base + STEP : base;
}

void Scroller::stepLeft() {
    const engine::Vec3 p = transform().position();
    // Only the goal changes; steer() then eases the camera there over the next frames.
    if (p.x > min) goal = {p.x - STEP, p.y, p.z};
}

void Scroller::stepRight() {
    const engine::Vec3 p = transform().position();
    if (p.x < max) goal = {p.x + STEP, p.y, p.z};
}

void Scroller::start() {
    goal = transform().position();
    // Height and depth come from the scene, and only x from the preference. The camera is put
    // there at once, so the view does not open with a slide.
    goal.x = world().prefs().getFloat(STARTING_POSITION, 0);
    transform().setPosition(goal);
}

void Scroller::update() {
    const engine::Vec3 before = transform().position();
    steer();
    // Every frame the camera moves is drawn, to the last.
    if ((transform().position() - before).sqrMagnitude() > 1e-8f) animating();
}

void Scroller::steer() {
    engine::Transform& t = transform();
    // Returns before any input is read. The raised height is not written into goal, so goal.y
    // still holds the height to come back to. At EASE 0.1, a camera at height 15 reaches 16 in the
    // first frame.
    if (isDisabled) {
        t.setPosition(engine::lerp(t.position(), engine::Vec3{goal.x, RAISED, goal.z}, EASE));
        return;
    }
    const engine::InputState& in = world().input();
    using engine::Key;
    const bool left = in.keyDown(Key::Left) || in.keyDown(Key::A);
    const bool right = in.keyDown(Key::Right) || in.keyDown(Key::D);
    // The flag allows one step per press: no further step is taken until one of these keys is
    // released. Left wins if both directions are down.
    if (!isKeyPressed && (left || right)) {
        isKeyPressed = true;
        if (left)
            stepLeft();
        else
            stepRight();
    } else if (isKeyPressed && (in.keyUp(Key::Left) || in.keyUp(Key::A) ||
                                in.keyUp(Key::Right) || in.keyUp(Key::D))) {
        isKeyPressed = false;
    }
    const auto& touches = in.touches();
    // Only the first finger drags; further touches are ignored.
    if (!touches.empty() && touches.front().phase == engine::TouchPhase::Moved) {
        const float d = touches.front().deltaPosition.x;
        const engine::Vec3 right3 = t.rotation() * engine::Vec3::right();
        // Moves against the finger along the camera's own right axis, so the pads appear to follow
        // it.
        t.setPosition(t.position() - right3 * (d * speed * world().deltaTime()));
        const engine::Vec3 p = t.position();
        // The goal is worked out during the drag, so letting go needs no handling of its own: the
        // next frame without movement eases towards it. Returning here keeps that easing from
        // pulling against the finger.
        goal = {settleX(p.x), p.y, p.z};
        didSave = false;
        return;
    }
    t.setPosition(engine::lerp(t.position(), goal, EASE));
    // Written once after a drag rather than on every frame of it. The goal is saved, not the
    // position, so leaving in mid-slide still reopens on the stop it was heading for.
    if (!didSave) {
        world().prefs().setFloat(STARTING_POSITION, goal.x);
        world().prefs().save();
        didSave = true;
    }
}

void Scroller::declareFields(engine::Fields& f) {
    f("speed", speed)("min", min)("max", max)("isDisabled", isDisabled);
    f.action("stepLeft", [this] { stepLeft(); }).action("stepRight", [this] { stepRight(); });
}

} // namespace ui
