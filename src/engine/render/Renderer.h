// Renderer: draws a mesh with a material at its object's transform.
//
// `sharedMaterial` is the asset, shared by every renderer that uses it; `material()` gives this
// renderer its own copy on first use, so changing it touches no other object.
#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>

namespace engine {

class Renderer : public Component {
public:
    std::string mesh = "cube"; // resource path of the mesh
    bool castShadows = true;
    // Off for scenery: it takes no dice shadows, so it never needs the shadow map's program.
    bool receiveShadows = true;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    Material* sharedMaterial() const { return instance_ ? instance_.get() : shared_; }
    // Makes `material` the renderer's material and drops any private copy.
    void setMaterial(Material* material) {
        shared_ = material;
        instance_.reset();
    }
    // This renderer's own copy of its material, made on first use.
    Material& material();
    bool hasOwnMaterial() const { return instance_ != nullptr; }

    void declareFields(Fields& f) override;

private:
    bool enabled_ = true;
    Material* shared_ = nullptr;
    std::unique_ptr<Material> instance_;
};

} // namespace engine
