// The keyboard's highlight over the level pads, the view following it from world to world.
#include "ui/LevelPadCursor.h"

#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "ui/LevelPad.h"
#include "ui/LevelSelectUI.h"
#include "ui/Scroller.h"

#include <cmath>

namespace ui {

using engine::Key;

std::int32_t LevelPadCursor::stepInWorld(std::int32_t level, int delta, std::int32_t levels) {
    const std::int32_t slot = (level - 1) % PER_WORLD + delta;
    const std::int32_t to = level + delta;
    return slot < 0 || slot >= PER_WORLD || to < 1 || to > levels ? level : to;
}

void LevelPadCursor::start() {
    scroller_ = object().get<Scroller>();
    ui_ = preview ? preview->get<LevelSelectUI>() : nullptr;
    // The pads are the view's content; each knows its level.
    world().forEachActive([&](engine::SceneObject& o) {
        if (auto* pad = o.get<LevelPad>(); pad && pad->level >= 1) {
            if (pads_.size() < static_cast<size_t>(pad->level))
                pads_.resize(static_cast<size_t>(pad->level), nullptr);
            pads_[static_cast<size_t>(pad->level - 1)] = pad;
        }
    });
}

std::int32_t LevelPadCursor::shownWorld() const {
    if (!scroller_) return 0;
    return static_cast<std::int32_t>(std::lround(scroller_->goal.x / Scroller::STEP));
}

void LevelPadCursor::choose(std::int32_t level) {
    if (chosen_ == level) return;
    if (chosen_ > 0)
        if (LevelPad* was = pads_[static_cast<size_t>(chosen_ - 1)])
            was->transform().setPosition(restingAt_);
    chosen_ = level;
    LevelPad* pad = pads_[static_cast<size_t>(level - 1)];
    if (!pad) return;
    restingAt_ = pad->transform().position();
    pad->transform().setPosition(restingAt_ + engine::Vec3{0, RAISE, 0});
    animating();
}

void LevelPadCursor::update() {
    if (pads_.empty()) return;
    // The view's keys are its own: they step worlds and raise levels, not an interface focus.
    world().input().claimKeys();
    const engine::InputState& in = world().input();
    const bool confirm = in.confirmKeyDown();
    if (ui_ && ui_->previewedLevel() != 0) {
        // The preview is up: Enter plays it (Escape is its Close, the view's way back).
        if (auto* button = confirm && play ? play->get<engine::UiButton>() : nullptr)
            button->click();
        return;
    }
    const auto levels = static_cast<std::int32_t>(pads_.size());
    // A drag, a step key or the view's arrows may have moved the view: the highlight goes along.
    const std::int32_t world = shownWorld();
    if (chosen_ > 0 && (chosen_ - 1) / PER_WORLD != world) {
        const std::int32_t same = world * PER_WORLD + (chosen_ - 1) % PER_WORLD + 1;
        if (same >= 1 && same <= levels) choose(same);
    }
    // Up and Down go through the world's pads in reading order; Left and Right, A and D step
    // the view from world to world (Scroller), and the highlight goes along as above.
    const int delta = in.keyDown(Key::Down) ? 1 : in.keyDown(Key::Up) ? -1 : 0;
    if (delta == 0 && !confirm) return;
    if (chosen_ == 0) {
        // The first key shows where the highlight starts: the first pad of the world in view.
        const std::int32_t first = world * PER_WORLD + 1;
        if (first >= 1 && first <= levels) choose(first);
        return;
    }
    if (confirm) {
        if (LevelPad* pad = pads_[static_cast<size_t>(chosen_ - 1)]) pad->openPreview();
        return;
    }
    choose(stepInWorld(chosen_, delta, levels));
}

void LevelPadCursor::declareFields(engine::Fields& f) {
    f("preview", preview)("play", play);
}

} // namespace ui
