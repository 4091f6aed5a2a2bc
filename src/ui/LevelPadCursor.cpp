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

std::int32_t LevelPadCursor::neighbour(std::int32_t level, int dx, int dy, std::int32_t levels) {
    const std::int32_t world = (level - 1) / PER_WORLD, slot = (level - 1) % PER_WORLD;
    std::int32_t column = slot % COLUMNS + dx, row = slot / COLUMNS + dy;
    std::int32_t toWorld = world;
    if (row < 0 || row >= ROWS) return level;
    if (column < 0) {
        --toWorld;
        column = COLUMNS - 1;
    } else if (column >= COLUMNS) {
        ++toWorld;
        column = 0;
    }
    const std::int32_t to = toWorld * PER_WORLD + row * COLUMNS + column + 1;
    return toWorld < 0 || to > levels ? level : to;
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
    const engine::InputState& in = world().input();
    // Alt+Enter is the window's (fullscreen), not a level's.
    const bool alt = in.key(Key::LeftAlt) || in.key(Key::RightAlt);
    const bool confirm = (in.keyDown(Key::Enter) && !alt) || in.keyDown(Key::Space);
    if (ui_ && ui_->previewedLevel() != 0) {
        // The preview is up: its buttons answer, as if pressed.
        engine::SceneObject* pressed = confirm ? play : in.keyDown(Key::Escape) ? close : nullptr;
        if (auto* button = pressed ? pressed->get<engine::UiButton>() : nullptr) button->click();
        return;
    }
    const auto levels = static_cast<std::int32_t>(pads_.size());
    // A drag, A or D or the view's arrows may have moved the view: the highlight goes along.
    const std::int32_t world = shownWorld();
    if (chosen_ > 0 && (chosen_ - 1) / PER_WORLD != world) {
        const std::int32_t same = world * PER_WORLD + (chosen_ - 1) % PER_WORLD + 1;
        if (same >= 1 && same <= levels) choose(same);
    }
    int dx = 0, dy = 0;
    if (in.keyDown(Key::Left)) dx = -1;
    if (in.keyDown(Key::Right)) dx = 1;
    if (in.keyDown(Key::Up)) dy = -1; // the first row is the far one, up on screen
    if (in.keyDown(Key::Down)) dy = 1;
    if (dx == 0 && dy == 0 && !confirm) return;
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
    const std::int32_t next = neighbour(chosen_, dx, dy, levels);
    if (next == chosen_) return;
    const std::int32_t nextWorld = (next - 1) / PER_WORLD;
    if (scroller_ && nextWorld < world) scroller_->stepLeft();
    if (scroller_ && nextWorld > world) scroller_->stepRight();
    choose(next);
}

void LevelPadCursor::declareFields(engine::Fields& f) {
    f("preview", preview)("play", play)("close", close);
}

} // namespace ui
