// A camera's phone placement.
#include "ui/AdjustCam.h"

#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "ui/PhoneLayout.h"

namespace ui {

// Places the camera once, at start, from the content fields; the layout is not asked for again, so
// a later change of screen shape moves nothing here.
void AdjustCam::start() {
    if (!usePhoneLayout(world())) return;
    transform().setLocalPosition(MobilePosition);
    // The position is set even without a Camera.
    if (auto* camera = object().get<engine::Camera>()) camera->orthographicSize = MobileSize;
}

void AdjustCam::declareFields(engine::Fields& f) {
    f("PCPosition", PCPosition)("MobilePosition", MobilePosition)("PCSize", PCSize)("MobileSize",
                                                                                    MobileSize);
}

} // namespace ui
