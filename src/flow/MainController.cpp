// The game's level flow: resume rule, fade-out and scene change, level activation, title card.
#include "flow/MainController.h"

#include "audio/MusicController.h"
#include "engine/content/PrefsStore.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "flow/ScoreKeeper.h"
#include "level/LevelController.h"

#include <cstdio>
#include <vector>

namespace flow {

namespace {
// Carries the player from screen to screen with one fade image and a few flags. The public calls
// only record a wish: they set willLoadScene and either name a screen in sceneAfterFade_ or clear
// it to mean a level. fadeStep, run from update, darkens the image a little each frame, makes the
// change once the screen is covered, and clears didLoad. The next update in the main scene then
// activates the root for currentLevel and runs its title card while the cover lifts. Pointers into
// a scene are dropped as soon as the active scene's name changes.
const char* const MAIN_GAME = "MainGame";
const char* const LEVEL_SELECT = "LevelSelect";
const char* const CURRENT_LEVEL_KEY = "cl";
} // namespace

MainController* MainController::instanceRef = nullptr;

// 7 gives "Level007" and 120 gives "Level120". The result must match both the names of the level
// roots and ScoreKeeper's table, since both are searched by this text.
std::string MainController::levelName(std::int32_t level) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", static_cast<int>(level));
    return std::string("Level") + digits;
}

// Rises for one second, holds for three and falls for the last one: 0.5 s gives 0.5, 3 s gives 1,
// 4.25 s gives 0.75 and 5 s gives 0.
float MainController::titleCardAlpha(float seconds) {
    if (seconds < 1) return seconds;
    if (seconds <= 4) return 1;
    return TITLE_CARD_SECONDS - seconds;
}

// A duplicate controller is destroyed while the first one lives on; comparing with `this` keeps
// that from clearing the first one's pointer.
MainController::~MainController() {
    // A world torn down at the end of a run (or of a test) takes its controller with it.
    if (instanceRef == this) instanceRef = nullptr;
}

void MainController::onCreate() {
    if (instanceRef) {
        // The start-up scenes came again: the first controller keeps progress, settings, music.
        world().destroy(object());
        return;
    }
    instanceRef = this;
    world().keepAcrossLoads(object());
    // The content field must name an object with an image. With `fade` null, update skips
    // fadeStep, and that is the step that carries out requested changes.
    if (fadeObject_) fade = fadeObject_->get<engine::UiImage>();
}

void MainController::start() {
    if (fade) fade->color.a = 1; // every run starts from a covered screen
}

// --- what other parts call ---------------------------------------------------------------

void MainController::LoadLevel(std::int32_t level) {
    // Stored at once, so the choice is remembered even if the fade never finishes. loadNextLevel
    // leaves this to activateCurrentLevel.
    world().prefs().setInt(CURRENT_LEVEL_KEY, level);
    currentLevel = level;
    willLoadScene = true;
    // An empty name means "go to a level", so this also cancels a screen asked for earlier in the
    // same fade.
    sceneAfterFade_.clear();
}

void MainController::loadNextLevel() {
    titleCount = 0;
    willLoadScene = true;
    sceneAfterFade_.clear();
    // Only the number changes here; the old root stays active until fadeStep has covered the
    // screen.
    ++currentLevel;
}

void MainController::loadCurrentLevel() {
    currentLevel = resumeLevel();
    titleCount = 0;
    willLoadScene = true;
    sceneAfterFade_.clear();
}

void MainController::fadeToScene(const std::string& scene) {
    sceneAfterFade_ = scene;
    willLoadScene = true;
}

// Until level 1 is solved the answer is 1, whatever was stored. After that, a stored 7 with no
// positive score resumes level 7; if 7 is solved, getRecentLevel gives the first open level, or 1
// when none is open.
std::int32_t MainController::resumeLevel() const {
    const ScoreKeeper* scores = object().get<ScoreKeeper>();
    const engine::PrefsStore& prefs = world().prefs();
    std::int32_t level = 1;
    if (scores && scores->getScore(levelName(1)) > 0) {
        // Back to the level last played while it is unsolved, else to the first unsolved one.
        std::int32_t last = prefs.getInt(CURRENT_LEVEL_KEY, 1);
        level = scores->getScore(levelName(last)) <= 0 ? prefs.getInt(CURRENT_LEVEL_KEY, 1)
                                                       : scores->getRecentLevel();
    }
    // Guards against a stored number outside the game's range, such as 0 or 121.
    return level < 1 || level > LEVEL_COUNT ? 1 : level;
}

level::LevelController* MainController::GetCurrentLevel() const {
    return currentLevelObject ? currentLevelObject->get<level::LevelController>() : nullptr;
}

// --- the frame ---------------------------------------------------------------------------

void MainController::update() {
    const std::string& scene = world().activeSceneName();
    if (scene != sceneOfReferences_) {
        // A scene load destroyed whatever the old scene held.
        forgetSceneObjects();
        sceneOfReferences_ = scene;
    }
    if (scene == MAIN_GAME) {
        findTitleCard();
        if (!didLoad || titleCount < TITLE_CARD_SECONDS) {
            // Activation comes first because it restarts titleCount and sets the level whose name
            // the card shows.
            if (!didLoad) activateCurrentLevel();
            showTitleCard();
        }
    } else if (scene == LEVEL_SELECT) {
        // Makes the next visit to the main scene activate a level again, even if this screen was
        // reached without a fade.
        didLoad = false;
    }
    if (fade) fadeStep();
}

void MainController::forgetSceneObjects() {
    currentLevelObject = nullptr;
    txtLevel = nullptr;
    imgShadow = nullptr;
    imgContainer = nullptr;
}

// Looks up only what is still null, so a part that is not found is tried again on the next call.
void MainController::findTitleCard() {
    auto image = [this](const char* name) -> engine::UiImage* {
        engine::SceneObject* found = world().find(name);
        return found ? found->get<engine::UiImage>() : nullptr;
    };
    if (!imgShadow) imgShadow = image("imgShadow");
    if (!imgContainer) imgContainer = image("imgContainer");
    if (!txtLevel) {
        engine::SceneObject* found = world().find("txtLevel");
        txtLevel = found ? found->get<engine::UiText>() : nullptr;
    }
}

void MainController::activateCurrentLevel() {
    // The objects are gathered first and activated later, so no activation happens in the middle
    // of the tree walk.
    std::vector<engine::SceneObject*> subtree;
    if (engine::SceneObject* levels = world().find("Levels"))
        levels->forEachInSubtree([&](engine::SceneObject& o) { subtree.push_back(&o); });
    // Still the old root when the level changed within the main scene; null after a scene change.
    if (level::LevelController* previous = GetCurrentLevel()) previous->Reset();
    const std::string wanted = levelName(currentLevel);
    for (engine::SceneObject* candidate : subtree) {
        if (candidate->name() != wanted) continue;
        world().prefs().setInt(CURRENT_LEVEL_KEY, currentLevel);
        currentLevelObject = candidate;
        candidate->setActive(true);
    }
    if (auto* music = object().get<audio::MusicController>()) music->CheckCurrentLevel();
    titleCount = 0;
    didLoad = true;
}

void MainController::showTitleCard() {
    animating();
    titleCount += world().deltaTime();
    if (txtLevel) {
        const level::LevelController* shown = GetCurrentLevel();
        txtLevel->text = "level " + (shown ? shown->levelName : std::string());
    }
    float a = titleCardAlpha(titleCount);
    if (txtLevel) txtLevel->color.a = a;
    if (imgContainer) imgContainer->color.a = a;
    if (imgShadow && imgContainer) {
        engine::Rgba shadow = imgContainer->color;
        // The shadow takes the container's colour at half its alpha, so it peaks at 0.5.
        shadow.a = a * 0.5f;
        imgShadow->color = shadow;
    }
}

// With swapSpeed 0.05 a full fade takes about 20 frames each way.
void MainController::fadeStep() {
    float& alpha = fade->color.a;
    if (willLoadScene || alpha > 0) animating();
    if (willLoadScene) {
        float a = alpha + swapSpeed;
        if (a >= 1) {
            if (!sceneAfterFade_.empty()) {
                world().loadScene(sceneAfterFade_);
                sceneAfterFade_.clear();
            } else if (world().activeSceneName() == MAIN_GAME) {
                // Between two levels the scene is not reloaded: the old root is switched off under
                // cover and the next update activates the new one.
                if (currentLevelObject) currentLevelObject->setActive(false);
            } else {
                world().loadScene(MAIN_GAME);
            }
            didLoad = false;
            willLoadScene = false;
        }
        alpha = a; // unclamped: the last step of a fade-out may pass 1 a little
    } else {
        float a = alpha - swapSpeed;
        alpha = a <= 0 ? 0 : a;
    }
}

void MainController::declareFields(engine::Fields& f) {
    f("fade", fadeObject_)("swapSpeed", swapSpeed)("currentLevel", currentLevel);
}

} // namespace flow
