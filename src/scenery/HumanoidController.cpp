// Setting the figure's animation once.
#include "scenery/HumanoidController.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

namespace scenery {

void HumanoidController::start() {
    anim = object().get<engine::Animator>();
    // JointSwing reads this flag by the same name to choose its idle or working swing, so the
    // strings must match.
    if (anim) anim->setBool("isIdle", isIdle);
}

void HumanoidController::declareFields(engine::Fields& f) { f("isIdle", isIdle); }

} // namespace scenery
