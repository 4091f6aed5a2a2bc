// The level-select view's camera: key steps, finger drags, settling and remembering.
#include "ui/Scroller.h"

#include "engine/content/PrefsStore.h"
#include "engine/input/InputState.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "engine/ui/InterfaceHitTest.h"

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
    // The nearest world, a half-way drag staying where it was; within the first and the last.
    const float base = min + STEP * std::floor((x - min) / STEP);
    const float nearest = x - base > STEP / 2 ? base + STEP : base;
    return std::clamp(nearest, min, max);
}

void Scroller::stepBy(float worlds) {
    // From the world the view is heading for, not from where it is on the way: presses that
    // come faster than the view moves each count one world.
    const engine::Vec3 p = transform().position();
    goal = {settleX(settleX(goal.x) + worlds * STEP), p.y, p.z};
    didSave = false; // the world stepped to is the one the next visit opens on
}

void Scroller::stepLeft() { stepBy(-1); }

void Scroller::stepRight() { stepBy(1); }

void Scroller::start() {
    goal = transform().position();
    // The settings file may have been edited or damaged: a place off the worlds' row would
    // leave the view empty, so it comes back into the row (and is stored so from now on).
    engine::PrefsStore& prefs = world().prefs();
    const float stored = prefs.getFloat(STARTING_POSITION, 0);
    goal.x = std::isfinite(stored) ? std::clamp(stored, min, max) : min;
    if (prefs.hasKey(STARTING_POSITION) && goal.x != stored)
        prefs.setFloat(STARTING_POSITION, goal.x);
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
    if (isDisabled) {
        t.setPosition(engine::lerp(t.position(), engine::Vec3{goal.x, RAISED, goal.z}, EASE));
        return;
    }
    const engine::InputState& in = world().input();
    using engine::Key;
    const bool left = in.keyDown(Key::Left) || in.keyDown(Key::A);
    const bool right = in.keyDown(Key::Right) || in.keyDown(Key::D);
    // Every press is a step, even one let go in the frame it came: none is lost to the last.
    if (left)
        stepLeft();
    else if (right)
        stepRight();
    isKeyPressed = in.key(Key::Left) || in.key(Key::A) || in.key(Key::Right) || in.key(Key::D);
    if (drag()) return;
    t.setPosition(engine::lerp(t.position(), goal, EASE));
    if (!didSave) {
        world().prefs().setFloat(STARTING_POSITION, goal.x);
        world().prefs().save();
        didSave = true;
    }
}

bool Scroller::drag() {
    // The mouse, or the first finger (which the platform reports as the pointer), drags the
    // view along: a drag across the screen moves it a world, wherever the screen's size.
    const engine::InputState& in = world().input();
    const engine::Vec2 pointer = in.pointerPosition();
    if (in.mouseButtonDown(0)) {
        pressed_ = !engine::pointerOverInterface(world(), pointer, world().screenSize());
        dragged_ = false;
        pressX_ = pointer.x;
        pressCameraX_ = transform().position().x;
    }
    if (!pressed_) return false;
    if (!in.mouseButton(0)) {
        pressed_ = false;
        return false;
    }
    const float width = std::max(world().screenSize().x, 1.0f);
    const float moved = (pointer.x - pressX_) / width;
    if (!dragged_ && std::abs(moved) < DRAG_START) return false;
    dragged_ = true;
    engine::Transform& t = transform();
    engine::Vec3 p = t.position();
    p.x = std::clamp(pressCameraX_ - moved * WORLDS_PER_SCREEN * STEP, min, max);
    t.setPosition(p);
    goal = {settleX(p.x), p.y, p.z};
    didSave = false;
    return true;
}

void Scroller::declareFields(engine::Fields& f) {
    f("min", min)("max", max)("isDisabled", isDisabled);
    f.action("stepLeft", [this] { stepLeft(); }).action("stepRight", [this] { stepRight(); });
}

} // namespace ui
