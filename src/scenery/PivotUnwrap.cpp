// A hinge reads its folded angle from how content placed it, then turns step by step.
#include "scenery/PivotUnwrap.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace scenery {

void PivotUnwrap::start() {
    engine::Vec3 e = transform().localEulerAngles();
    // Euler angles read back a little off whole numbers; hinges are placed in whole degrees.
    auto whole = [](float a) {
        float r = std::round(a);
        return std::abs(a - r) < 1e-3f ? (r == 360 ? 0 : r) : a;
    };
    e = {whole(e.x), whole(e.y), whole(e.z)};
    float angle = 0;
    if (e.x != 0) {
        isX = true, angle = e.x;
    } else if (e.y != 0) {
        isY = true, angle = e.y;
    } else if (e.z != 0) {
        isZ = true, angle = e.z;
    } else {
        current = goal = 0;
        return;
    }
    current = angle;
    if (angle == 90) {
        goal = 90;
        return;
    }
    // Folded the other way reads back as 270; any other angle is taken as that too.
    isNegative = true;
    current = goal = -90;
}

void PivotUnwrap::fixedUpdate() {
    // The die net folding or unfolding is the show itself, not background.
    if (current != (_isUnwrapped ? 0 : goal)) animating();
    if (_isUnwrapped) {
        if (current != 0) current = isNegative ? current + speed : current - speed;
    } else if (current != goal) {
        current = isNegative ? current - speed : current + speed;
    }
    engine::Vec3 e{isX ? current : 0, isY ? current : 0, isZ ? current : 0};
    transform().setLocalEulerAngles(e);
}

void PivotUnwrap::declareFields(engine::Fields& f) { f("_isUnwrapped", _isUnwrapped); }

} // namespace scenery
