// MainController: the persistent game controller — current level, the fade between screens,
// activating the current level root in "MainGame", and the level's title card.
//
// Lives on "_MainGameController" with ScoreKeeper, Configuration and MusicController, kept
// across scene loads; a later copy of that object destroys itself when it is made.
#pragma once

#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <string>

namespace engine {
class SceneObject;
class UiImage;
class UiText;
} // namespace engine
namespace level {
class LevelController;
}

namespace flow {

class MainController : public engine::Behaviour {
public:
    static constexpr std::int32_t LEVEL_COUNT = 120;
    static constexpr float TITLE_CARD_SECONDS = 5;

    // The live instance; one per program, empty until the first one is made.
    static MainController* instanceRef;
    engine::UiImage* fade = nullptr; // content (an object with an Image); its alpha is the fade
    float swapSpeed = 0.05f;         // content: alpha change per frame, not per second
    bool didLoad = false;            // the current level root was activated since the fade-out
    bool willLoadScene = false;      // a fade-out towards a level is under way
    std::int32_t currentLevel = 1;   // content
    engine::SceneObject* currentLevelObject = nullptr;
    engine::UiText* txtLevel = nullptr;
    engine::UiImage* imgShadow = nullptr;
    engine::UiImage* imgContainer = nullptr;
    float titleCount = 0; // seconds since the current title card started

    // "Level" and the number zero-padded to at least three digits.
    static std::string levelName(std::int32_t level);
    // The title card's alpha `seconds` after it started.
    static float titleCardAlpha(float seconds);

    // Goes to `level` behind a fade-out; any number is accepted.
    void LoadLevel(std::int32_t level);
    void loadNextLevel();
    // Chooses the level to resume and goes there behind a fade-out.
    void loadCurrentLevel();
    // Goes to another screen (the title, the level-select view) behind a fade-out; choosing a
    // level before the fade ends goes to the level instead.
    void fadeToScene(const std::string& scene);
    // The LevelController of the level root last activated, or null.
    level::LevelController* GetCurrentLevel() const;

    ~MainController() override;
    void onCreate() override;
    void start() override;
    void update() override;
    void declareFields(engine::Fields& f) override;

private:
    std::int32_t resumeLevel() const;
    void findTitleCard();
    void activateCurrentLevel();
    void showTitleCard();
    void fadeStep();
    void forgetSceneObjects();

    engine::SceneObject* fadeObject_ = nullptr; // what content names; `fade` is its image
    std::string sceneOfReferences_;             // the scene the title card and level root belong to
    std::string sceneAfterFade_;                // a screen to load instead of a level
};

} // namespace flow
