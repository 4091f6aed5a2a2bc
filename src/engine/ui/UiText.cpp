// Interface text content fields.
#include "engine/ui/UiText.h"

#include "engine/scene/Fields.h"

namespace engine {

void UiText::declareFields(Fields& f) {
    f("text", text)("fontSize", fontSize)("color", color)("enabled", enabled);
    f.enumeration("alignment", alignment, {"Left", "Center", "Right"});
}

} // namespace engine
