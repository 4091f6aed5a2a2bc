// Hit testing of the interface, laid out the same way the renderer draws it.
#include "engine/ui/InterfaceHitTest.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/InterfaceLayout.h"
#include "engine/ui/UiImage.h"

namespace engine {

bool pointerOverInterface(const World& world, Vec2 pointer, Vec2 screen) {
    bool over = false;
    forEachInterfaceElement(world, screen, [&](SceneObject& o, const ScreenRect& pixels) {
        if (over) return;
        auto* image = o.get<UiImage>();
        over = image && image->enabled && image->raycastTarget && pixels.contains(pointer);
    });
    return over;
}

} // namespace engine
