// Measuring the board beside the scenery and spreading the scenery to clear it.
#include "scenery/EnvironmentFit.h"

#include "board/Tile.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <limits>

namespace scenery {

float EnvironmentFit::scaleFor(float spanX, float spanZ, float radius) {
    // As the camera measures a board: half its span, half a cell at each edge, room for dice.
    float board = std::max(spanX, spanZ) / 2 + 0.75f;
    return radius > 0 ? std::max(1.0f, board / radius) : 1.0f;
}

void EnvironmentFit::onCreate() {
    const engine::SceneObject* root = object().parent();
    if (!root) return;
    float minX = std::numeric_limits<float>::max(), maxX = -minX, minZ = minX, maxZ = -minX;
    for (size_t i = 0; i < root->childCount(); ++i) {
        const engine::SceneObject& child = root->child(i);
        if (!child.get<board::Tile>()) continue;
        engine::Vec3 p = child.transform().localPosition();
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    }
    if (minX > maxX) return;
    float s = scaleFor(maxX - minX, maxZ - minZ, designRadius);
    transform().setLocalScale({s, s, s});
    // Centred under the board, at the height content placed it.
    engine::Vec3 p = transform().localPosition();
    transform().setLocalPosition({(minX + maxX) / 2, p.y, (minZ + maxZ) / 2});
    // The soft shade on the ground where the board stands, reaching a little past its edges.
    if (engine::SceneObject* shade = object().findChild("ContactShadow")) {
        auto reach = [&](float span) { return (span * 1.5f + CONTACT_MARGIN) / s; };
        engine::Vec3 k = shade->transform().localScale();
        shade->transform().setLocalScale({reach(maxX - minX + 1), k.y, reach(maxZ - minZ + 1)});
    }
}

void EnvironmentFit::declareFields(engine::Fields& f) { f("designRadius", designRadius); }

} // namespace scenery
