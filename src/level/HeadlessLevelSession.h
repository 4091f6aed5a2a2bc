// HeadlessLevelSession: a world set up to play one level without a window, as the game would.
//
// It loads the board content, brings the persistent "_MainGameController" (Configuration,
// ScoreKeeper, MusicController), the effects source, the interface root "Canvas" with its
// UIController, the arrow canvas, a main camera and the background, then takes in a level root
// built from level data. Input goes through the world's input state frame by frame, so rolls
// take the same path as a player's keys. Used by `pebblix-level play` and by tests.
#pragma once

#include "engine/content/DataFolder.h"
#include "engine/content/PrefsStore.h"
#include "engine/content/Resources.h"
#include "engine/input/InputState.h"
#include "engine/scene/LogicTick.h"
#include "engine/scene/World.h"
#include "leveldata/LevelData.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace flow {
class ScoreKeeper;
}
namespace ui {
class UIController;
}

namespace level {

class LevelController;

struct SessionOptions {
    std::filesystem::path contentFolder;               // resource manifests (board.json)
    std::optional<std::filesystem::path> levelsFolder; // level files as "Levels/..." templates
    // Where the save file goes; none keeps progress in memory.
    std::optional<std::filesystem::path> dataFolder;
    // Seconds of one frame of the display the session stands for; the world steps at its own
    // fixed rate, whatever this is.
    float fixedDeltaTime = 1.0f / 60.0f;
};

class HeadlessLevelSession {
public:
    explicit HeadlessLevelSession(SessionOptions options);
    HeadlessLevelSession(const HeadlessLevelSession&) = delete;
    HeadlessLevelSession& operator=(const HeadlessLevelSession&) = delete;

    // Empty unless the content could not be loaded.
    const std::string& error() const { return error_; }

    // Builds the level named `name` ("Level001") and activates it; its intro starts.
    LevelController& load(const pebblix::LevelData& data, const std::string& name);

    // --- frames ------------------------------------------------------------------------------
    using Feed = std::function<void(engine::InputState&)>;
    // One display frame with the input `feed` gives (held keys stay held until released): the
    // world steps that have come due in it, which may be none on a fast display.
    void step(const Feed& feed = {});
    void step(int frames);
    // Presses `key` in one frame and releases it in the next.
    void tapKey(engine::Key key);
    // Steps until `done` holds (checked before each frame); false when `maxFrames` passed.
    bool stepUntil(const std::function<bool()>& done, int maxFrames);

    // --- the level, as a player sees it ------------------------------------------------------
    // No die rolls, slides or spins and the level counts no move under way.
    bool atRest() const;
    // The keys would be taken: the intro is over, nothing moves, no menu, not solved.
    bool acceptsInput() const;
    // Presses a key to end the intro, then waits for the dice to land.
    bool endIntro(int maxFrames);
    // The interface's undo, redo and reset buttons.
    void undo();
    void redo();
    void reset();

    engine::World& world() { return world_; }
    engine::Resources& resources() { return resources_; }
    engine::PrefsStore& prefs() { return prefs_; }
    LevelController* level() const { return level_; }
    engine::SceneObject* levelRoot() const { return levelRoot_; }
    flow::ScoreKeeper* scoreKeeper() const { return scoreKeeper_; }
    ui::UIController* interface() const { return interface_; }
    float deltaTime() const { return options_.fixedDeltaTime; }

private:
    void createPersistentObjects();
    void createInterface();
    void createScenery();

    SessionOptions options_;
    std::string error_;
    engine::Resources resources_;
    engine::PrefsStore prefs_; // in memory: a session never touches the player's settings
    std::optional<engine::DataFolder> dataFolder_;
    engine::World world_;
    engine::LogicTick tick_{world_};
    bool persistentMade_ = false;
    flow::ScoreKeeper* scoreKeeper_ = nullptr;
    ui::UIController* interface_ = nullptr;
    engine::SceneObject* levelRoot_ = nullptr;
    LevelController* level_ = nullptr;
};

} // namespace level
