// LevelPadCursor: the level-select view from the keyboard. The arrow keys move a highlight (the
// chosen pad stands raised) over the pads, four to a row; past a world's left or right edge it
// goes on into the next world and the view follows. Enter or Space opens the chosen level's
// preview, as a click on its pad does; in the preview Enter presses Play and Escape Close.
#pragma once

#include "engine/math/Vec3.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <vector>

namespace ui {

class LevelPad;
class LevelSelectUI;
class Scroller;

class LevelPadCursor : public engine::Behaviour {
public:
    static constexpr std::int32_t PER_WORLD = 12;
    static constexpr float RAISE = 0.4f; // how far the chosen pad stands above the others
    engine::SceneObject* preview = nullptr; // content: carries the LevelSelectUI
    engine::SceneObject* play = nullptr;    // content: the preview's Play button

    // The chosen level, 0 before the first arrow key.
    std::int32_t chosen() const { return chosen_; }
    // The level `delta` pads from `level` (1-based) in reading order within its world, or
    // `level` at the world's ends: Left and Right are the view's, from world to world.
    static std::int32_t stepInWorld(std::int32_t level, int delta, std::int32_t levels);

    void start() override;
    void update() override;
    void declareFields(engine::Fields& f) override;

private:
    void choose(std::int32_t level);
    // The world the view shows or is heading for, 0-based.
    std::int32_t shownWorld() const;
    Scroller* scroller_ = nullptr;
    LevelSelectUI* ui_ = nullptr;
    std::vector<LevelPad*> pads_; // by level - 1
    std::int32_t chosen_ = 0;
    engine::Vec3 restingAt_{};
};

} // namespace ui
