// UiRect: an interface element's rectangle, anchored to its parent's rectangle.
//
// The anchors are fractions of the parent (0,0 bottom-left, 1,1 top-right). With both anchors
// at one point, the element has `size` and sits `anchoredPosition` from that point; with
// anchors apart it stretches and `size` adds to the stretched size. `pivot` is the point of
// the element that the position places.
#pragma once

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {

struct ScreenRect {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

class UiRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 size{100, 100};

    // This element's rectangle inside its parent's.
    ScreenRect rectIn(const ScreenRect& parent) const;

    void declareFields(Fields& f) override;
};

} // namespace engine
