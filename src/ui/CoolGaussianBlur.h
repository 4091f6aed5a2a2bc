// CoolGaussianBlur: the soft blur over the game camera's picture while the menu or the results
// cover the board. The interface switches it by enabling and disabling this behaviour on the
// camera object "MainCamera"; content usually starts it disabled.
//
// It drives an image effect on the same object (added when content gave none) through
// `screenMat`, whose "_Resolution" holds the screen size in pixels, taken once at start.
#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class ImageEffect;
class Material;
} // namespace engine

namespace ui {

class CoolGaussianBlur : public engine::Behaviour {
public:
    engine::Material* ScreenMat() const { return screenMat; }

    void onCreate() override;
    void onActivate() override;
    void onDeactivate() override;
    void start() override;
    void declareFields(engine::Fields& f) override;

private:
    engine::ImageEffect* effect();
    engine::Material* screenMat = nullptr; // content: the blur material
    engine::ImageEffect* effect_ = nullptr;
};

} // namespace ui
