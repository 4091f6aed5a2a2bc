// Fades by one unit of alpha per second and grows 0.01 per frame.
#include "board/AirExplode.h"

#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

namespace board {

void AirExplode::start() {
    if (auto* renderer = object().get<engine::Renderer>()) mat = &renderer->material();
}

void AirExplode::update() {
    animating();
    if (mat && mat->color.a > 0) {
        mat->color.a -= world().deltaTime();
        transform().setLocalScale(transform().localScale() + engine::Vec3{0.01f, 0.01f, 0.01f});
        return;
    }
    world().destroy(object());
}

} // namespace board
