// Anchored interface rectangles.
#include "engine/ui/UiRect.h"

#include "engine/scene/Fields.h"

namespace engine {

// Resolves the anchors to a span of the parent, adds the size, and places the result by its pivot,
// all in the parent's units.
ScreenRect UiRect::rectIn(const ScreenRect& parent) const {
    Vec2 parentSize = parent.size();
    Vec2 lo{parent.min.x + anchorMin.x * parentSize.x, parent.min.y + anchorMin.y * parentSize.y};
    Vec2 hi{parent.min.x + anchorMax.x * parentSize.x, parent.min.y + anchorMax.y * parentSize.y};
    // Anchors 0 and 1 across a parent 200 wide with size -20 give 180; a centred pivot then puts
    // it from 10 to 190.
    Vec2 full = hi - lo + size;
    Vec2 pivotAt{lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x,
                 lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y};
    Vec2 min{pivotAt.x - full.x * pivot.x, pivotAt.y - full.y * pivot.y};
    return {min, min + full};
}

void UiRect::declareFields(Fields& f) {
    f("anchorMin", anchorMin)("anchorMax", anchorMax)("pivot", pivot)(
        "anchoredPosition", anchoredPosition)("size", size);
}

} // namespace engine
