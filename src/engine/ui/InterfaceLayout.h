// The interface laid out in screen pixels, canvas by canvas in drawing order.
//
// Hit tests and pointer dispatch walk the same layout the renderer draws, so what the player
// sees under the pointer is what catches it.
#pragma once

#include "engine/math/Vec2.h"
#include "engine/ui/UiRect.h"

#include <functional>

namespace engine {

class SceneObject;
class World;

// Calls `visit` for every active element of every enabled top-level canvas, canvases in
// increasing sort order and each tree depth-first, parents before children: later visits
// draw on top. `pixels` is the element's rectangle in pixels, origin bottom-left, on a screen
// of `screen` pixels.
void forEachInterfaceElement(const World& world, Vec2 screen,
                             const std::function<void(SceneObject&, const ScreenRect&)>& visit);

} // namespace engine
