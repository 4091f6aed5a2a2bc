// Canvas: the root of an interface tree, drawn over the scene in screen pixels.
#pragma once

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {

class World;

class Canvas : public Component {
public:
    // The layout's design size; the canvas scales so that it fits the screen. Zero: one
    // interface unit is one pixel.
    Vec2 referenceResolution{0, 0};
    // 0 keeps the reference width, 1 the reference height, between blends (logarithmically).
    float matchWidthOrHeight = 0.5f;
    int sortOrder = 0; // canvases draw in increasing order
    // On a phone, the fewest CSS pixels one interface unit may take, so that the smallest text
    // stays readable and the smallest button fits a fingertip; the layout then re-flows by its
    // anchors into the fewer units the screen holds. Zero: the reference size alone decides.
    float phoneMinScale = 0;
    bool enabled = true;

    // Pixels per interface unit on a screen of this size, on the world's kind of device.
    float scaleFactor(const World& world, Vec2 screen) const;

    void declareFields(Fields& f) override;
};

} // namespace engine
