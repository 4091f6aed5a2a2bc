// Face reading: the reference direction in the die's frame against each listed face direction.
#include "board/DiceCheck.h"

#include "engine/scene/Fields.h"
#include "engine/scene/World.h"

#include <limits>

namespace board {

// Keeps two parallel lists, face directions and face numbers, and reads a face by comparing
// angles. A standard die is filled in only when content gave no directions; lists of unequal
// length are logged but kept.
void DiceCheck::onCreate() {
    if (directions.empty()) {
        const std::pair<engine::Vec3, std::int32_t> faces[] = {
            {engine::Vec3::up(), 6},    {engine::Vec3::down(), 1},    {engine::Vec3::left(), 5},
            {engine::Vec3::right(), 2}, {engine::Vec3::forward(), 4}, {engine::Vec3::back(), 3}};
        for (auto& [direction, value] : faces) {
            directions.push_back(direction);
            sideValues.push_back(value);
        }
    }
    if (directions.size() != sideValues.size()) world().log().error("Not consistent list sizes");
}

std::int32_t DiceCheck::GetNumber(engine::Vec3 referenceVectorUp, float epsilonDeg) const {
    // The inverse rotation brings the world direction into the die's frame, so the listed
    // directions never change: an unturned standard die asked for up reads 6.
    engine::Vec3 local = transform().rotation().inverse() * referenceVectorUp;
    float bestAngle = std::numeric_limits<float>::max();
    int bestIndex = -1;
    for (size_t i = 0; i < directions.size(); ++i) {
        float angle = engine::angleBetween(local, directions[i]);
        // The strict comparison keeps the earlier entry when two are equally close.
        if (angle <= epsilonDeg && angle < bestAngle) {
            bestIndex = static_cast<int>(i);
            bestAngle = angle;
        }
    }
    // Content with more directions than values reads -1 for the unnumbered ones.
    if (bestIndex < 0 || static_cast<size_t>(bestIndex) >= sideValues.size()) return -1;
    return sideValues[static_cast<size_t>(bestIndex)];
}

void DiceCheck::declareFields(engine::Fields& f) {
    f("directions", directions)("sideValues", sideValues);
}

} // namespace board
