// Fixed steps keep the ring's growth independent of the frame rate.
#include "board/RingExpand.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"

namespace board {

void RingExpand::fixedUpdate() {
    engine::Vec3 scale = transform().localScale() + engine::Vec3{0.05f, 0.05f, 0.05f};
    if (scale.z > 1) _color.a -= 0.01f;
    transform().setLocalScale(scale);
    if (auto* sprite = object().get<engine::SpriteRenderer>()) sprite->color = _color;
    if (_color.a <= 0) world().destroy(object());
}

void RingExpand::declareFields(engine::Fields& f) { f("_color", _color); }

} // namespace board
