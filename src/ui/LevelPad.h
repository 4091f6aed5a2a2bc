// LevelPad: a level's stand in the scrolling level-select view — a tile of its world that
// shows the level's picture once it is open, a badge once it is solved, and a blank cell with a
// padlock and the level's number while it is locked (or not shipped yet). A click on an open
// one raises the camera and opens the preview panel for it; on a locked one it says what opens
// it. A press that drags the view is no click.
#pragma once

#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <vector>

namespace engine {
class Material;
struct Sprite;
} // namespace engine

namespace ui {

class LevelPad : public engine::Behaviour {
public:
    std::int32_t level = 1;                 // content
    engine::Material* openLook = nullptr;   // content: the world's plain tile
    engine::Material* lockedLook = nullptr; // content: the world's blank cell
    engine::SceneObject* icon = nullptr;  // content: a sprite lying on the pad; it gets "_icons/N"
    engine::SceneObject* badge = nullptr; // content: a sprite shown once solved
    engine::SceneObject* lock = nullptr;  // content: a sprite lying on the pad; "UI/Locked/N"
    std::vector<engine::Sprite*> imgBadges; // content: [0] above the ideal, [1] at or below
    engine::SceneObject* preview = nullptr; // content: carries the LevelSelectUI

    // Raises the camera and shows the preview panel for an open level; for a locked one, a
    // note saying what opens it.
    void openPreview();

    void start() override;
    void update() override;
    void onPointerDown() override;
    void declareFields(engine::Fields& f) override;

private:
    void refresh();
    bool pressed_ = false; // pressed, and not yet let go
};

} // namespace ui
