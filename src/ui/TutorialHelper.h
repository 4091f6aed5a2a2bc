// TutorialHelper: fades a level's tutorial pictures in once shown, unless their lesson is learnt.
#pragma once

#include "engine/math/Rgba.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <vector>

namespace flow {
class ScoreKeeper;
}

namespace ui {

class TutorialHelper : public engine::Behaviour {
public:
    std::vector<std::int32_t> levels;         // content: any of these solved keeps it hidden
    std::vector<engine::SceneObject*> images; // content: objects carrying a SpriteRenderer
    bool willShow = true;
    bool isShowing = false;
    flow::ScoreKeeper* sk = nullptr;
    engine::Rgba c = engine::Rgba::white(); // only its alpha changes
    float alpha = 0;

    void show() { isShowing = true; }
    // Final until the scene loads again: nothing sets willShow back.
    void hide() {
        willShow = false;
        isShowing = false;
    }

    void start() override;
    void update() override;
    void declareFields(engine::Fields& f) override;
};

} // namespace ui
