// Panels that follow their Animator's parameter.
#include "ui/AnimatorPanel.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

namespace ui {

// Copies the Animator's bool to the content's active state by polling it on every update, and
// calls setActive only when the two differ.
void AnimatorPanel::update() {
    auto* animator = object().get<engine::Animator>();
    if (!animator || !content) return;
    bool open = animator->getBool(parameter);
    if (content->activeSelf() != open) content->setActive(open);
}

void AnimatorPanel::declareFields(engine::Fields& f) {
    f("parameter", parameter)("content", content);
}

} // namespace ui
