// ImageEffect: passes the camera's finished image through a material (a blur behind the menu).
//
// Put it on the camera's object; several run in the order they were attached. The material's
// shader names the effect ("blur", "tint"...) and its named properties tune it.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class Material;

class ImageEffect : public Component {
public:
    Material* material = nullptr;
    bool enabled = true;

    void declareFields(Fields& f) override;
};

} // namespace engine
