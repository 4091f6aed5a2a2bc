// UiImage: fills its UiRect with a sprite (or plain colour), tinted by a colour.
#pragma once

#include "engine/math/Rgba.h"
#include "engine/scene/Component.h"

namespace engine {

struct Sprite;

class UiImage : public Component {
public:
    Sprite* sprite = nullptr; // none: a plain rectangle of the colour
    Rgba color = Rgba::white();
    bool enabled = true;
    // Whether it catches the pointer: presses on it don't reach the board beneath.
    bool raycastTarget = true;

    void declareFields(Fields& f) override;
};

} // namespace engine
