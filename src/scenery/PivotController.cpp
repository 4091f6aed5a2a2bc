// The die net's hinges commanded from its trigger volume.
#include "scenery/PivotController.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "scenery/PivotUnwrap.h"

namespace scenery {

// Swaps a solid cube for its unfolding net and back. The trigger callbacks only set isUnwrap;
// update hands it to the hinges, which turn in their own fixedUpdate, and polls their angles, so
// the swap comes several steps after the trigger.
void PivotController::update() {
    if (CubeObject && CubeObject->activeSelf()) {
        size_t flat = 0;
        for (engine::SceneObject* pivot : Pivots)
            if (auto* hinge = pivot ? pivot->get<PivotUnwrap>() : nullptr)
                if (hinge->current == 0) ++flat;
        // A null pivot or one without a PivotUnwrap is never counted, so it keeps the cube
        // showing; an empty list passes at once.
        if (flat >= Pivots.size()) {
            CubeObject->setActive(false);
            if (SelectionObject) SelectionObject->setActive(true);
        }
    }
    if (isUnwrap) {
        for (engine::SceneObject* pivot : Pivots)
            if (auto* hinge = pivot ? pivot->get<PivotUnwrap>() : nullptr)
                hinge->_isUnwrapped = true;
        return;
    }
    // This also undoes a swap made above in the same call.
    if (CubeObject) CubeObject->setActive(true);
    if (SelectionObject) SelectionObject->setActive(false);
    for (engine::SceneObject* pivot : Pivots)
        if (auto* hinge = pivot ? pivot->get<PivotUnwrap>() : nullptr) hinge->_isUnwrapped = false;
}

void PivotController::onTriggerStay(engine::Collider&) { isUnwrap = true; }
void PivotController::onTriggerExit(engine::Collider&) { isUnwrap = false; }

void PivotController::declareFields(engine::Fields& f) {
    f("Pivots", Pivots)("CubeObject", CubeObject)("SelectionObject", SelectionObject);
}

} // namespace scenery
