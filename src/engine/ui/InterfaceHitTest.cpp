// Hit testing of the interface, laid out the same way the renderer draws it.
#include "engine/ui/InterfaceHitTest.h"

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {

bool hits(const SceneObject& object, const ScreenRect& parent, Vec2 point) {
    if (!object.activeSelf()) return false;
    ScreenRect rect = parent;
    if (auto* r = object.get<UiRect>()) rect = r->rectIn(parent);
    if (auto* image = object.get<UiImage>();
        image && image->enabled && image->raycastTarget && rect.contains(point))
        return true;
    for (auto& child : object.children())
        if (hits(*child, rect, point)) return true;
    return false;
}

} // namespace

bool pointerOverInterface(const World& world, Vec2 pointer, Vec2 screen) {
    bool over = false;
    world.forEachActive([&](SceneObject& o) {
        auto* canvas = o.get<Canvas>();
        // A canvas inside another canvas is part of the outer one's tree.
        if (over || !canvas || !canvas->enabled || (o.parent() && o.parent()->get<Canvas>()))
            return;
        float scale = canvas->scaleFactor(screen);
        over = hits(o, {{0, 0}, screen / scale}, pointer / scale);
    });
    return over;
}

} // namespace engine
