// Animator: plays named states on its object, switched by named bool parameters.
//
// The first state is entered before the first frame. Each frame the current state advances
// by the frame's time over its length, takes at most one of its transitions, then sets the
// object's local position offset, local scale and the colour of its image, text or sprite
// from the state's tracks. There is one layer, layer 0.
#pragma once

#include "engine/anim/AnimatorState.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Animator : public Behaviour {
public:
    std::vector<AnimatorState> states; // content

    // Parameters need no declaring: one never set reads false.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;

    // Restarts `state` at `normalizedTime` (0 to 1) and poses the object at once. `layer` -1
    // means whichever layer holds the state. False, changing nothing, for an unknown state or
    // layer.
    bool play(std::string_view state, int layer = -1, float normalizedTime = 0);
    // "" before any state is entered.
    const std::string& currentState() const;
    // 0 to 1 through the current state; a looping state wraps back below 1.
    float normalizedTime() const { return time_; }

    void start() override;
    void update() override;
    void declareFields(Fields& f) override;

private:
    static constexpr size_t NONE = static_cast<size_t>(-1);
    size_t indexOf(std::string_view state) const;
    void enter(size_t state, float normalizedTime);
    bool takeTransition();
    void applyPose();

    size_t current_ = NONE;
    float time_ = 0;
    std::vector<std::pair<std::string, bool>> parameters_;
    // The position offset rides on the object's own placement: when something else moves the
    // object, its new position becomes the base.
    bool movesPosition_ = false;
    Vec3 basePosition_{};
    Vec3 writtenPosition_{};
};

} // namespace engine
