// The tutorial pictures' one-second fade, and the check for lessons already learnt.
#include "ui/TutorialHelper.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "flow/ScoreKeeper.h"

#include <cstdio>

namespace ui {

void TutorialHelper::start() {
    if (engine::SceneObject* controller = world().find("_MainGameController"))
        sk = controller->get<flow::ScoreKeeper>();
    if (!sk) return;
    for (std::int32_t n : levels) {
        char name[16];
        // Must match the spelling of LevelSelect::levelName, as it is the key into the same score
        // table.
        std::snprintf(name, sizeof name, "Level%03d", static_cast<int>(n));
        // One solved lesson of the list is enough to keep the pictures away; a level merely open,
        // with a score of 0, does not count.
        if (sk->getScore(name) >= 1) willShow = false;
    }
}

void TutorialHelper::update() {
    float dt = world().deltaTime();
    float before = alpha;
    // Alpha changes by the seconds passed, so a full fade takes one second: a frame of 0.25 s
    // moves it by 0.25.
    alpha += (willShow && isShowing) ? dt : -dt;
    if (alpha <= 0)
        alpha = 0;
    else if (alpha >= 1)
        alpha = 1;
    // Compared after the clamp, so a picture resting at 0 or 1 does not report movement.
    if (alpha != before) animating();
    // Only alpha is replaced; the tint set in content is kept.
    c.a = alpha;
    for (engine::SceneObject* image : images)
        if (auto* sprite = image ? image->get<engine::SpriteRenderer>() : nullptr)
            sprite->color = c;
}

void TutorialHelper::declareFields(engine::Fields& f) {
    f("levels", levels)("images", images)("c", c);
    f.action("show", [this] { show(); }).action("hide", [this] { hide(); });
}

} // namespace ui
