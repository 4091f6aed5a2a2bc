// UIController: the game's interface on "Canvas" — the in-level counters and sliding
// controls, the pause menu with its settings, the results panel, the dialogs and the credits.
//
// It holds no level state: it finds the active level root (tagged "GameController", carrying
// a LevelController) whenever it has none, reads its counters each frame and forwards undo,
// reset and colour-blind requests to it. Settings go to Configuration on "_MainGameController".
#pragma once

#include "engine/math/Rgba.h"
#include "engine/scene/Behaviour.h"
#include "level/Rating.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Material;
class SceneObject;
class UiSlider;
class UiToggle;
struct AudioClip;
} // namespace engine
namespace audio {
class MusicController;
}
namespace flow {
class Configuration;
class MainController;
} // namespace flow
namespace level {
class LevelController;
}

namespace ui {

class UIController : public engine::Behaviour {
public:
    static constexpr std::int32_t LEVEL_COUNT = 120;
    static constexpr std::int32_t LEVELS_PER_PAGE = 12;

    engine::SceneObject* _controller = nullptr; // the active level root; found when empty
    engine::SceneObject* menu = nullptr; // content: Animator "isActive", "isExpanded", "didReset"
    engine::SceneObject* lvlSelect = nullptr;       // content
    engine::SceneObject* configMenu = nullptr;      // content: the settings panel
    engine::SceneObject* defaultMenu = nullptr;     // content
    engine::SceneObject* results = nullptr;         // content: Animator "Show"
    std::vector<engine::SceneObject*> pages;        // content: level-select pages
    engine::SceneObject* prevBtn = nullptr;         // content
    engine::SceneObject* nextBtn = nullptr;         // content
    engine::SceneObject* playBtn = nullptr;         // content: carries a button
    engine::SceneObject* lvlBtn = nullptr;          // content
    engine::SceneObject* configBtn = nullptr;       // content
    engine::SceneObject* worldComplete = nullptr;   // content: shown when a world closes
    engine::SceneObject* dialogBox = nullptr;       // content
    engine::SceneObject* quitDialog = nullptr;      // content
    engine::SceneObject* clearDialog = nullptr;     // content
    engine::SceneObject* mainCam = nullptr;         // content: hidden while the credits run
    engine::SceneObject* creditsObject = nullptr;   // content
    engine::SceneObject* creditsCanvas = nullptr;   // content
    engine::SceneObject* creditsScroller = nullptr; // content: a UiRect that scrolls up
    engine::SceneObject* flasher = nullptr;         // content: marks newly opened levels
    engine::AudioClip* sfxLevelSelect = nullptr;    // content
    engine::AudioClip* sfxClick = nullptr;          // content
    engine::AudioClip* sfxOpen = nullptr;           // content
    engine::SceneObject* music = nullptr;           // content: carries a slider
    engine::SceneObject* sfx = nullptr;             // content: carries a slider
    engine::SceneObject* env = nullptr;             // content: carries a toggle
    engine::SceneObject* colour = nullptr;          // content: carries a toggle
    engine::SceneObject* moveCounter = nullptr;     // content: text labels from here on
    engine::SceneObject* idealMoves = nullptr;      // the level's par
    engine::SceneObject* bestMoves = nullptr;       // the player's own best, "-" before a solve
    engine::SceneObject* resultsMoveCounter = nullptr;
    engine::SceneObject* resultsIdealMoves = nullptr;
    engine::SceneObject* resultsRating = nullptr;
    engine::SceneObject* resultsHint = nullptr; // says when the solve had help
    engine::SceneObject* hintLabel = nullptr;   // the Hint button's text
    engine::SceneObject* hintMessage = nullptr; // what the hint has to say
    engine::SceneObject* lockedNote = nullptr;  // says why a locked level's button did nothing
    std::int32_t currentPage = 0;
    bool isPaused = false; // the pause menu is open
    bool willOpenMenu = false;
    // Content: the scene of the worlds' view that a world's last level moves on to; left empty,
    // it moves on to the menu's level select.
    std::string worldsScene;
    flow::Configuration* config = nullptr;
    // Content gives the dice materials by resource path; start-up looks them up.
    std::vector<std::string> diceMaterialPaths;
    std::vector<engine::Material*> diceMaterials;
    bool transparencyOn = false;
    // How much of a see-through die still shows.
    static constexpr float SEE_THROUGH_ALPHA = 0.35f;
    bool isShowingCredits = false;
    engine::SceneObject* sfxSource = nullptr; // content: carries the interface's sound source
    float creditsTimer = 0;
    // Content: the credits' last line, and the one for a player who has solved every level.
    std::string thanks;
    std::string thanksEveryLevel;
    static constexpr float CREDITS_SPEED = 100; // interface units a second
    // Mirrors the results panel's "Show", for code that looks without an Animator.
    bool isShowingResults = false;
    // How long the note on a locked level stays, in seconds.
    static constexpr float LOCKED_NOTE_SECONDS = 3;

    // The page of the level select that holds `level` (1-based); the last page beyond it.
    static std::int32_t pageOfLevel(std::int32_t level);

    void PlaySound(engine::AudioClip* clip);
    void ChangeMusicVolume();
    void ChangeSFXVolume();
    void ChangeEnvBool();
    void ChangeCBBool();
    // See-through dice, to read the tiles under them: each dice look keeps its own colour at
    // a fraction of its opacity; switched off, it is as the content made it.
    void ToggleTransparency();

    // The level is solved: the results panel shows its counters and the words for `rating`.
    void showResults(level::Rating rating, bool willOpenLevelSelect);
    void btnNext();
    void btnReset();
    void btnUndo();
    void btnRedo();
    void btnHint();
    // The results panel's "Watch my solution".
    void btnWatch();
    void btnMenu();
    void btnHideMenu();
    void resetMenu();
    void btnShowLevelSelect();
    void btnToggleLevelSelect();
    void openQuitDialog();
    void openClearDialog();
    void closeDialog();
    void btnQuit();
    void clearData();
    void showCredits();
    void hideCredits();
    // The level select: a level button's press, and the page controls. A level that is locked
    // or not shipped, and a page outside the level select, are refused.
    void btnGoToLevel(std::int32_t lvl);
    void btnNextPage();
    void btnPrevPage();
    void btnJumpToPage(std::int32_t page);

    void start() override;
    void update() override;
    void onDestroy() override;
    void declareFields(engine::Fields& f) override;

private:
    struct DiceLook {
        engine::Material* material;
        engine::Rgba colour;
        bool transparent;
    };
    void applyDiceLooks();
    level::LevelController* level() const;
    flow::MainController* mainController() const;
    audio::MusicController* musicController() const;
    void findLevel();
    std::string playersBest() const;
    bool everyLevelSolved() const;
    void scrollCredits();
    std::optional<std::string> creditsText;
    void setBlur(bool on);
    void setAnimatorBool(engine::SceneObject* holder, const char* parameter, bool value);
    void showResultsPanel(bool show);
    // Slides every sliding control in (and enables the buttons) or out (and disables them).
    void setControlsShown(bool shown);
    void restoreDefaultPanels();
    // The menu shows one panel at a time: the level select, the settings or the help; the
    // settings button stands where the levels button is not.
    void showMenuPanel(engine::SceneObject* panel);
    void setPlayButtonInteractable(bool interactable);
    void updatePageArrows();
    void showPage(std::int32_t page);
    engine::UiSlider* slider(engine::SceneObject* holder) const;
    engine::UiToggle* toggle(engine::SceneObject* holder) const;
    void playClickAsIs();
    static void setActive(engine::SceneObject* o, bool active);
    static void flipActive(engine::SceneObject* o);
    static void setText(engine::SceneObject* label, const std::string& text);
    static std::string textOf(const engine::SceneObject* label);
    float lockedNoteTimer_ = 0;
    std::vector<DiceLook> diceLooks_; // as the content made them
};

} // namespace ui
