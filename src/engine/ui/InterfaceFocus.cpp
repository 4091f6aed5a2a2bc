// Moving a gamepad's focus over the laid-out interface.
#include "engine/ui/InterfaceFocus.h"

#include "engine/scene/World.h"
#include "engine/ui/InterfaceControls.h"
#include "engine/ui/InterfaceLayout.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiToggle.h"

#include <cmath>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr float SLIDER_STEP = 0.1f;
// How much a control off to the side counts against it, beside its distance ahead.
constexpr float SIDEWAYS_WEIGHT = 2;

bool isFocused(const SceneObject& o) {
    if (auto* b = o.get<UiButton>()) return b->isFocused();
    if (auto* t = o.get<UiToggle>()) return t->isFocused();
    if (auto* s = o.get<UiSlider>()) return s->isFocused();
    return false;
}

void setFocused(SceneObject& o, bool focused) {
    if (auto* b = o.get<UiButton>()) b->setFocused(focused);
    if (auto* t = o.get<UiToggle>()) t->setFocused(focused);
    if (auto* s = o.get<UiSlider>()) s->setFocused(focused);
}

Vec2 centre(const ScreenRect& r) { return (r.min + r.max) * 0.5f; }

Vec2 unit(PadDirection d) {
    switch (d) {
    case PadDirection::Up:
        return {0, 1};
    case PadDirection::Down:
        return {0, -1};
    case PadDirection::Left:
        return {-1, 0};
    case PadDirection::Right:
        return {1, 0};
    case PadDirection::None:
        break;
    }
    return {};
}

// Every object, shown or not: a hidden panel's button must not keep a focus to show later.
void unfocusAll(SceneObject& o) {
    setFocused(o, false);
    for (auto& child : o.children()) unfocusAll(*child);
}

struct Laid {
    SceneObject* object;
    ScreenRect pixels;
};

// The controls a player can reach now, in drawing order.
std::vector<Laid> reachableControls(World& world) {
    std::vector<Laid> elements, controls;
    const Vec2 screen = world.screenSize();
    forEachInterfaceElement(world, screen, [&](SceneObject& o, const ScreenRect& pixels) {
        if (catchesPointer(o)) elements.push_back({&o, pixels});
    });
    const ScreenRect onScreen{{0, 0}, screen};
    for (const Laid& e : elements) {
        if (!isInterfaceControl(*e.object) || !isInteractable(*e.object)) continue;
        Vec2 c = centre(e.pixels);
        if (!onScreen.contains(c)) continue;
        // What a press at its centre would reach: the topmost catcher there.
        for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
            if (!it->pixels.contains(c)) continue;
            if (controlOf(it->object) == e.object) controls.push_back(e);
            break;
        }
    }
    return controls;
}

const Laid* firstFocus(const std::vector<Laid>& controls) {
    // The topmost marked button: a dialog's before the panel beneath it.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it)
        if (auto* button = it->object->get<UiButton>(); button && button->focusFirst) return &*it;
    const Laid* best = nullptr;
    for (const Laid& c : controls) {
        Vec2 p = centre(c.pixels), b = best ? centre(best->pixels) : Vec2{};
        if (!best || p.y > b.y + 1 || (std::abs(p.y - b.y) <= 1 && p.x < b.x)) best = &c;
    }
    return best;
}

const Laid* nextFocus(const std::vector<Laid>& controls, const Laid& from, PadDirection d) {
    const Vec2 ahead = unit(d), start = centre(from.pixels);
    const Laid* best = nullptr;
    float bestScore = 0;
    for (const Laid& c : controls) {
        if (c.object == from.object) continue;
        Vec2 delta = centre(c.pixels) - start;
        float along = delta.x * ahead.x + delta.y * ahead.y;
        if (along < 1) continue;
        float sideways = std::abs(delta.x * ahead.y - delta.y * ahead.x);
        float score = along + SIDEWAYS_WEIGHT * sideways;
        if (!best || score < bestScore) {
            best = &c;
            bestScore = score;
        }
    }
    return best;
}

// Clicks the topmost reachable button with the mark, a dialog's before the panel beneath it.
bool pressTopmost(const std::vector<Laid>& controls, bool UiButton::*mark) {
    for (auto it = controls.rbegin(); it != controls.rend(); ++it)
        if (auto* button = it->object->get<UiButton>(); button && button->*mark) {
            button->click();
            return true;
        }
    return false;
}

} // namespace

void InterfaceFocus::clear(World& world) {
    for (auto& root : world.roots()) unfocusAll(*root);
    anyFocused_ = false;
}

void InterfaceFocus::dispatch(World& world) {
    const InputState& in = world.input();
    // Escape, and a phone's back button, go back where there is a way back, and otherwise
    // open the menu, whoever holds the pad.
    if (in.keyDown(Key::Escape)) {
        std::vector<Laid> controls = reachableControls(world);
        if (!pressTopmost(controls, &UiButton::cancel)) pressTopmost(controls, &UiButton::menu);
    }
    // Play taking the pad takes the focus away; the keys alone are only not the focus's.
    if (in.padClaimed() || in.pointerMoved() || in.mouseButtonDown(0)) {
        if (anyFocused_) clear(world);
        return;
    }
    const bool keys = !in.keysClaimed();
    PadDirection direction = PadDirection::None;
    static constexpr std::pair<PadDirection, Key> WAYS[] = {{PadDirection::Up, Key::Up},
                                                            {PadDirection::Down, Key::Down},
                                                            {PadDirection::Left, Key::Left},
                                                            {PadDirection::Right, Key::Right}};
    for (auto [d, key] : WAYS)
        if (in.padDirectionDown(d) || (keys && in.keyDown(key))) direction = d;
    const bool padConfirm = in.padButtonDown(PadButton::A);
    const bool keyConfirm = keys && in.confirmKeyDown();
    const bool confirm = padConfirm || keyConfirm, back = in.padButtonDown(PadButton::B);
    if (direction == PadDirection::None && !confirm && !back) return;

    std::vector<Laid> controls = reachableControls(world);
    if (back) {
        pressTopmost(controls, &UiButton::cancel);
        return;
    }
    const Laid* focused = nullptr;
    for (const Laid& c : controls)
        if (isFocused(*c.object)) focused = &c;
    if (!focused) {
        // Enter or Space with nothing focused presses the button the focus would start on
        // (Next on the results, a dialog's No), if there is one.
        if (keyConfirm && direction == PadDirection::None && !padConfirm) {
            pressTopmost(controls, &UiButton::focusFirst);
            return;
        }
        // The first press shows where the focus is; the next one moves or presses it.
        clear(world);
        if (const Laid* first = firstFocus(controls)) {
            setFocused(*first->object, true);
            anyFocused_ = true;
        }
        return;
    }
    if (confirm) {
        if (auto* button = focused->object->get<UiButton>()) button->click();
        if (auto* toggle = focused->object->get<UiToggle>()) toggle->click();
        return;
    }
    auto* slider = focused->object->get<UiSlider>();
    if (slider && (direction == PadDirection::Left || direction == PadDirection::Right)) {
        slider->setValue(slider->value +
                         (direction == PadDirection::Right ? SLIDER_STEP : -SLIDER_STEP));
        slider->updateVisuals();
        return;
    }
    if (const Laid* next = nextFocus(controls, *focused, direction)) {
        clear(world);
        setFocused(*next->object, true);
        anyFocused_ = true;
    }
}

} // namespace engine
