// SpriteRenderer: draws a sprite as a flat quad in the scene, tinted by a colour.
#pragma once

#include "engine/math/Rgba.h"
#include "engine/scene/Component.h"

namespace engine {

struct Sprite;

class SpriteRenderer : public Component {
public:
    Sprite* sprite = nullptr;
    Rgba color = Rgba::white();
    bool enabled = true;

    void declareFields(Fields& f) override;
};

} // namespace engine
