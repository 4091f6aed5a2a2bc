// LevelSelectUI: the preview panel of the scrolling level-select view. Opening it shows a
// level's name, its ideal count and the player's best, and slides the panel in; its Play
// button starts that level, its Close button slides it away and gives the view back.
#pragma once

#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <string>

namespace ui {

class LevelSelectUI : public engine::Behaviour {
public:
    engine::SceneObject* levelPreview = nullptr; // content: the panel, with a LerpIntoPlace
    engine::SceneObject* txtLevelName = nullptr; // content: text labels
    engine::SceneObject* txtGoal = nullptr;
    engine::SceneObject* txtBest = nullptr;
    engine::SceneObject* lockedNote = nullptr; // content: says what opens a locked level
    static constexpr float LOCKED_NOTE_SECONDS = 3;

    // `levelToLoad` is the level's number as text; Play starts that level.
    void openLevelPreview(const std::string& name, const std::string& score,
                          const std::string& ideal, const std::string& levelToLoad);
    void closeLevelPreview();
    // Starts the previewed level; without one (nothing previewed), does nothing.
    void LoadLevel();
    std::int32_t previewedLevel() const { return level_; }
    // A locked level was clicked: for a few seconds a note says what opens it.
    void showLockedNote(std::int32_t level);

    void update() override;
    void declareFields(engine::Fields& f) override;

private:
    std::int32_t level_ = 0;
    float lockedNoteTimer_ = 0;
};

} // namespace ui
