// The heading and the arrows follow the camera from world to world.
#include "ui/WorldTitle.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiText.h"
#include "ui/Scroller.h"

#include <algorithm>
#include <cmath>

namespace ui {

void WorldTitle::update() {
    auto* text = object().get<engine::UiText>();
    if (!text || !camera || names.empty()) return;
    auto* scroller = camera->get<Scroller>();
    const float x = camera->transform().position().x;
    // Where the camera is headed counts, so an arrow goes as soon as its last step is taken.
    const float goal = scroller ? scroller->goal.x : x;
    if (prev) prev->setActive(!scroller || goal > scroller->min + 0.5f);
    if (next) next->setActive(!scroller || goal < scroller->max - 0.5f);
    const auto i = static_cast<long>(std::lround(x / Scroller::STEP));
    const auto at =
        static_cast<size_t>(std::clamp<long>(i, 0, static_cast<long>(names.size()) - 1));
    const std::string title = "World " + std::to_string(at + 1) + ": " + names[at];
    if (text->text == title) return;
    text->text = title;
    animating();
}

void WorldTitle::declareFields(engine::Fields& f) {
    f("names", names)("camera", camera)("prev", prev)("next", next);
}

} // namespace ui
