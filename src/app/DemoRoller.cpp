// The demo die's roll: turning about the bottom edge in its direction of travel.
#include "app/DemoRoller.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace app {

using engine::Key;
using engine::Vec3;

void DemoRoller::begin(Vec3 direction) {
    Vec3 start = transform().position();
    Vec3 end = start + direction;
    if (end.x < boardMin.x || end.x > boardMax.x || end.z < boardMin.z || end.z > boardMax.z)
        return;
    rolling_ = true;
    turned_ = 0;
    pivot_ = start + direction * 0.5f + Vec3::down() * 0.5f;
    // +90 degrees about +X carries the top face forward (+Z); in general the axis lies flat,
    // across the direction of travel.
    axis_ = {direction.z, 0, -direction.x};
    endPosition_ = end;
    endRotation_ = engine::Quat::angleAxis(90, axis_) * transform().rotation();
    if (auto* sound = object().get<engine::AudioSource>()) sound->playOneShot(sound->clip);
}

void DemoRoller::update() {
    auto& input = world().input();
    if (!rolling_) {
        if (input.keyDown(Key::Up))
            begin(Vec3::forward());
        else if (input.keyDown(Key::Down))
            begin(Vec3::back());
        else if (input.keyDown(Key::Left))
            begin(Vec3::left());
        else if (input.keyDown(Key::Right))
            begin(Vec3::right());
        return;
    }
    float step = std::min(90.0f * world().deltaTime() / rollSeconds, 90.0f - turned_);
    transform().rotateAround(pivot_, axis_, step);
    turned_ += step;
    if (turned_ >= 90.0f) {
        // Land exactly on the cell, so many rolls never drift.
        transform().setPosition(endPosition_);
        transform().setRotation(endRotation_.normalized());
        rolling_ = false;
    }
}

void DemoRoller::declareFields(engine::Fields& f) {
    f("rollSeconds", rollSeconds)("boardMin", boardMin)("boardMax", boardMax);
}

} // namespace app
