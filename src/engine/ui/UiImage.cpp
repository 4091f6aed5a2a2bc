// Interface image content fields.
#include "engine/ui/UiImage.h"

#include "engine/scene/Fields.h"

namespace engine {

void UiImage::declareFields(Fields& f) {
    f("sprite", sprite)("color", color)("enabled", enabled)("raycastTarget", raycastTarget);
}

} // namespace engine
