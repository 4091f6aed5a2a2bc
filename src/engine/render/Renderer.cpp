// Mesh renderers and their per-object material copies.
#include "engine/render/Renderer.h"

#include "engine/scene/Fields.h"

namespace engine {

// Copies the shared material on the first call and returns that copy from then on, starting from a
// default material if none is shared. Later edits to the shared one don't reach the copy.
Material& Renderer::material() {
    if (!instance_) {
        instance_ = shared_ ? std::make_unique<Material>(*shared_) : std::make_unique<Material>();
        if (shared_) instance_->name = shared_->name + " (Instance)";
    }
    return *instance_;
}

void Renderer::declareFields(Fields& f) {
    f("mesh", mesh)("material", shared_)("castShadows", castShadows)(
        "receiveShadows", receiveShadows)("enabled", enabled_);
}

} // namespace engine
