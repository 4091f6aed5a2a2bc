// Laying out the interface trees the way the renderer draws them.
#include "engine/ui/InterfaceLayout.h"

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

void walk(SceneObject& object, const ScreenRect& parent, float scale,
          const std::function<void(SceneObject&, const ScreenRect&)>& visit) {
    // Returning before the children are reached leaves out the whole subtree of an inactive
    // object.
    if (!object.activeSelf()) return;
    ScreenRect rect = parent;
    // An object without a UiRect passes its parent's rectangle on unchanged, so its children
    // anchor to that.
    if (auto* r = object.get<UiRect>()) rect = r->rectIn(parent);
    // Only the visitor gets pixels; the recursion stays in interface units, or the scale would be
    // applied again at each level.
    visit(object, {rect.min * scale, rect.max * scale});
    for (auto& child : object.children()) walk(*child, rect, scale, visit);
}

} // namespace

void forEachInterfaceElement(const World& world, Vec2 screen,
                             const std::function<void(SceneObject&, const ScreenRect&)>& visit) {
    std::vector<SceneObject*> canvases;
    world.forEachActive([&](SceneObject& o) {
        auto* canvas = o.get<Canvas>();
        // A canvas inside another canvas is part of the outer one's tree.
        if (canvas && canvas->enabled && (!o.parent() || !o.parent()->get<Canvas>()))
            canvases.push_back(&o);
    });
    // Stable, so canvases with equal sortOrder keep the order the scene walk found them in.
    std::stable_sort(canvases.begin(), canvases.end(), [](SceneObject* a, SceneObject* b) {
        return a->get<Canvas>()->sortOrder < b->get<Canvas>()->sortOrder;
    });
    for (SceneObject* canvas : canvases) {
        float scale = canvas->get<Canvas>()->scaleFactor(world, screen);
        // The root rectangle is in units: 1280x720 at scale 2 is 640x360, which walk multiplies
        // back to pixels.
        walk(*canvas, {{0, 0}, screen / scale}, scale, visit);
    }
}

} // namespace engine
