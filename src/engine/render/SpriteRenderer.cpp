// Sprite renderer content fields.
#include "engine/render/SpriteRenderer.h"

#include "engine/scene/Fields.h"

namespace engine {

void SpriteRenderer::declareFields(Fields& f) {
    f("sprite", sprite)("color", color)("enabled", enabled);
}

} // namespace engine
