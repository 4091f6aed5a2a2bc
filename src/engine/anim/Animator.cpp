// Advancing an animator's state, its transitions, and posing its object from the tracks.
#include "engine/anim/Animator.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Looping states wrap into [0, 1); others stop at 1.
float settle(float normalizedTime, bool loop) {
    if (!loop) return std::clamp(normalizedTime, 0.0f, 1.0f);
    float wrapped = normalizedTime - std::floor(normalizedTime);
    return wrapped < 1 ? wrapped : 0; // a tiny negative can round up to 1
}

// Whether any of the state's tracks has two different keys: a state that holds one pose
// changes nothing on screen however long it plays.
bool changesOverTime(const AnimatorState& state) {
    for (const auto& track : state.tracks) {
        for (size_t i = 1; i < track.vectors.size(); ++i)
            if (track.vectors[i].x != track.vectors[0].x ||
                track.vectors[i].y != track.vectors[0].y ||
                track.vectors[i].z != track.vectors[0].z)
                return true;
        for (size_t i = 1; i < track.colours.size(); ++i) {
            const Rgba &a = track.colours[i], &b = track.colours[0];
            if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) return true;
        }
    }
    return false;
}

} // namespace

void Animator::setBool(std::string_view name, bool value) {
    for (auto& [key, held] : parameters_)
        if (key == name) {
            held = value;
            return;
        }
    parameters_.emplace_back(std::string(name), value);
}

bool Animator::getBool(std::string_view name) const {
    for (auto& [key, held] : parameters_)
        if (key == name) return held;
    return false;
}

bool Animator::play(std::string_view state, int layer, float normalizedTime) {
    size_t index = indexOf(state);
    if (index == NONE || (layer != -1 && layer != 0)) return false;
    enter(index, normalizedTime);
    applyPose();
    return true;
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return current_ == NONE ? none : states[current_].name;
}

void Animator::start() {
    // A play() before the first frame has already chosen the state.
    if (current_ != NONE || states.empty()) return;
    enter(0, 0);
    applyPose();
}

void Animator::update() {
    if (current_ == NONE) return;
    const AnimatorState& state = states[current_];
    float before = time_;
    time_ = settle(time_ + world().deltaTime() / state.length, state.loop);
    bool moved = (state.loop || before < 1) && changesOverTime(state);
    if (takeTransition()) {
        animating(Motion::Active);
    } else if (moved) {
        // A loop plays for its own sake, like scenery; a state that runs once answers something.
        animating(state.loop ? Motion::Ambient : Motion::Active);
    }
    applyPose();
}

void Animator::declareFields(Fields& f) { f("states", states); }

size_t Animator::indexOf(std::string_view state) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return i;
    return NONE;
}

void Animator::enter(size_t state, float normalizedTime) {
    current_ = state;
    time_ = settle(normalizedTime, states[state].loop);
}

bool Animator::takeTransition() {
    const AnimatorState& state = states[current_];
    for (auto& transition : state.transitions) {
        bool due = transition.when.empty() ? !state.loop && time_ >= 1
                                           : getBool(transition.when) == transition.is;
        if (!due) continue;
        size_t next = indexOf(transition.to);
        if (next == NONE) continue; // content names only known states; code may not
        enter(next, 0);
        return true;
    }
    return false;
}

void Animator::applyPose() {
    const AnimatorState& state = states[current_];
    Transform& t = transform();
    const AnimatorState::Track* position = state.track(AnimatorState::Property::Position);
    if (position || movesPosition_) {
        Vec3 now = t.localPosition();
        if (!movesPosition_ || !now.exactlyEquals(writtenPosition_)) basePosition_ = now;
        movesPosition_ = true;
        writtenPosition_ = basePosition_ + (position ? position->sampleVector(time_) : Vec3{});
        t.setLocalPosition(writtenPosition_);
    }
    if (auto* scale = state.track(AnimatorState::Property::Scale))
        t.setLocalScale(scale->sampleVector(time_));
    if (auto* colour = state.track(AnimatorState::Property::Colour)) {
        Rgba c = colour->sampleColour(time_);
        if (auto* image = object().get<UiImage>()) image->color = c;
        if (auto* text = object().get<UiText>()) text->color = c;
        if (auto* sprite = object().get<SpriteRenderer>()) sprite->color = c;
    }
}

} // namespace engine
