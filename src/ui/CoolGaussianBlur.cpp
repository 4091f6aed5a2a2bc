// The menu blur: an image effect that follows this behaviour's enabled state.
#include "ui/CoolGaussianBlur.h"

#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace ui {

engine::ImageEffect* CoolGaussianBlur::effect() {
    if (!effect_) {
        effect_ = object().get<engine::ImageEffect>();
        if (!effect_) effect_ = &object().add<engine::ImageEffect>();
        effect_->material = screenMat;
    }
    return effect_;
}

// Made with the camera, switched off until this behaviour is enabled and active.
void CoolGaussianBlur::onCreate() { effect()->enabled = false; }

void CoolGaussianBlur::onActivate() { effect()->enabled = true; }

void CoolGaussianBlur::onDeactivate() { effect()->enabled = false; }

void CoolGaussianBlur::start() {
    const engine::Vec2 screen = world().screenSize();
    if (screenMat) screenMat->setVector("_Resolution", {screen.x, screen.y, 0, 0});
    effect()->enabled = enabled();
}

void CoolGaussianBlur::declareFields(engine::Fields& f) { f("screenMat", screenMat); }

} // namespace ui
