// PivotController: unfolds the die net while something stands in its trigger volume and folds
// it back when that leaves; shows the solid cube until the net lies flat, then the selection.
#pragma once

#include "engine/scene/Behaviour.h"

#include <vector>

namespace scenery {

class PivotController : public engine::Behaviour {
public:
    std::vector<engine::SceneObject*> Pivots;       // content: the hinges, each with a PivotUnwrap
    engine::SceneObject* CubeObject = nullptr;      // content: shown until the net is flat
    engine::SceneObject* SelectionObject = nullptr; // content: shown once it is
    bool isUnwrap = false;                          // something is in the trigger volume

    void update() override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void declareFields(engine::Fields& f) override;
};

} // namespace scenery
