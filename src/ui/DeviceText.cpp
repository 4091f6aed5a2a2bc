// Choosing a label's words for the device it is read on.
#include "ui/DeviceText.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiText.h"

namespace ui {

void DeviceText::onActivate() { apply(); }

void DeviceText::start() { apply(); }

void DeviceText::apply() {
    if (auto* text = object().get<engine::UiText>()) text->text = wordsFor(world().isPhone());
}

void DeviceText::declareFields(engine::Fields& f) { f("desktop", desktop)("touch", touch); }

} // namespace ui
