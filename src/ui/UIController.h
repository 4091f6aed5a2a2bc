// UIController: the in-level interface on "Canvas" — finds the active level, shows its counters
// and results, and forwards the undo and reset buttons to it.
//
// The pause menu, settings panel, dialogs, credits and level-select pages join this class with
// the interface's buttons; what is here is what a level needs to be played and finished.
#pragma once

#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
struct AudioClip;
} // namespace engine
namespace flow {
class Configuration;
}
namespace level {
class LevelController;
}

namespace ui {

class UIController : public engine::Behaviour {
public:
    engine::SceneObject* _controller = nullptr;   // the active level root; found when empty
    engine::SceneObject* menu = nullptr;          // content
    engine::SceneObject* lvlSelect = nullptr;     // content
    engine::SceneObject* configMenu = nullptr;    // content
    engine::SceneObject* defaultMenu = nullptr;   // content
    std::vector<engine::SceneObject*> pages;      // content: level-select pages
    engine::SceneObject* prevBtn = nullptr;       // content
    engine::SceneObject* nextBtn = nullptr;       // content
    engine::SceneObject* playBtn = nullptr;       // content
    engine::SceneObject* lvlBtn = nullptr;        // content
    engine::SceneObject* configBtn = nullptr;     // content
    engine::SceneObject* worldComplete = nullptr; // content: shown when a world closes
    engine::SceneObject* flasher = nullptr;       // content: marks newly opened levels
    engine::AudioClip* sfxClick = nullptr;        // content
    // Text labels (objects carrying a UiText).
    engine::SceneObject* moveCounter = nullptr;
    engine::SceneObject* idealMoves = nullptr;
    engine::SceneObject* resultsMoveCounter = nullptr;
    engine::SceneObject* resultsIdealMoves = nullptr;
    engine::SceneObject* resultsRating = nullptr;
    std::int32_t currentPage = 0;
    bool isPaused = false; // the pause menu is open
    bool willOpenMenu = false;
    flow::Configuration* config = nullptr;
    engine::SceneObject* sfxSource = nullptr; // content: carries the interface's sound source
    // Stands for the results panel's "Show" state until panels are animated.
    bool isShowingResults = false;

    // The level is solved: the results panel shows its counters and `rating`.
    void showResults(const std::string& rating, bool willOpenLevelSelect);
    void btnUndo();
    // Hides the results and restarts the level from its intro.
    void btnReset();
    void PlaySound(engine::AudioClip* clip);

    void start() override;
    void update() override;
    void declareFields(engine::Fields& f) override;

private:
    level::LevelController* level() const;
    void findLevel();
    static void setText(engine::SceneObject* label, const std::string& text);
    static std::string textOf(const engine::SceneObject* label);
};

} // namespace ui
