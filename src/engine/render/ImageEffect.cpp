// Image effect content fields.
#include "engine/render/ImageEffect.h"

#include "engine/scene/Fields.h"

namespace engine {

void ImageEffect::declareFields(Fields& f) { f("material", material)("enabled", enabled); }

} // namespace engine
