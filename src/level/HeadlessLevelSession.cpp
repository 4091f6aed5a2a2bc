// Setting up a windowless world around one level, and driving it frame by frame.
#include "level/HeadlessLevelSession.h"

#include "audio/AudioComponents.h"
#include "audio/MusicController.h"
#include "audio/SFXControl.h"
#include "board/BoardComponents.h"
#include "board/RollCube.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ResourceManifest.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "flow/Configuration.h"
#include "flow/ScoreKeeper.h"
#include "input/InputComponents.h"
#include "input/UIMovement.h"
#include "level/LevelBuilder.h"
#include "level/LevelComponents.h"
#include "level/LevelController.h"
#include "scenery/SceneryComponents.h"
#include "ui/UIController.h"
#include "ui/UiComponents.h"

namespace level {

using engine::SceneObject;

// Sets up a world that can play one level at a time with no window, and steps it one display frame
// after another. The constructor registers the component types, gives the world its resources,
// preferences and optional save folder, then loads the content; a failed load leaves its message
// in error_ and construction goes on. The first load() also makes the objects shared by all
// levels, and each load() swaps the level root. Input and steps then go through step(), on which
// the tapping and waiting helpers are built, while undo, redo and reset call the interface's
// button handlers directly.
HeadlessLevelSession::HeadlessLevelSession(SessionOptions options) : options_(std::move(options)) {
    engine::registerEngineComponents();
    board::registerComponents();
    audio::registerComponents();
    level::registerComponents();
    input::registerComponents();
    ui::registerComponents();
    scenery::registerComponents();
    world_.setResources(&resources_);
    world_.setPrefs(&prefs_);
    if (options_.dataFolder) {
        dataFolder_.emplace(*options_.dataFolder);
        world_.setDataFolder(&*dataFolder_);
    }
    if (auto fault = engine::loadContentFolder(options_.contentFolder, resources_))
        error_ = fault->message;
    if (options_.levelsFolder) registerLevelTemplates(*options_.levelsFolder, resources_);
}

// Runs once, from the first load(), after that level's template is in the resources. Sets
// scoreKeeper_ and, through createInterface, interface_; both are null until then.
void HeadlessLevelSession::createPersistentObjects() {
    // The score keeper reads every level's template when it is made, so this waits for the
    // first level.
    SceneObject& controller = world_.createObject("_MainGameController");
    controller.add<flow::Configuration>();
    scoreKeeper_ = &controller.add<flow::ScoreKeeper>();
    controller.add<engine::AudioSource>();
    controller.add<audio::MusicController>();
    world_.keepAcrossLoads(controller);

    SceneObject& effects = world_.createObject("sfxSource");
    effects.add<engine::AudioSource>();
    effects.add<audio::SFXControl>();
    createScenery();
    createInterface();
}

void HeadlessLevelSession::createScenery() {
    SceneObject& camera = world_.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.add<engine::Camera>();
    // Looking down on the board from behind, as the game's camera does.
    engine::Vec3 eye{0, 12, -9};
    camera.transform().setPosition(eye);
    // The view direction is the origin minus the eye, (0, -12, 9): 15 units long and about 53.13
    // degrees below the horizon, the same angle as BoardCamera's default pitch.
    camera.transform().setRotation(engine::Quat::lookRotation(engine::Vec3{} - eye));
    world_.createObject("Background").add<engine::Renderer>().mesh = "quad";

    SceneObject& arrows = world_.createObject("DirectionalCanvas");
    arrows.add<engine::UiRect>();
    auto& movement = arrows.add<input::UIMovement>();
    // Each arrow pulses gently, as the MainGame scene's arrows do.
    auto arrow = [&](const char* name) {
        SceneObject& button = world_.createObject(name, &arrows);
        // The first and last keys are both scale 1, so the pulse ends at the size it began with,
        // after peaking at 1.15 halfway.
        engine::AnimatorState::Track pulse{engine::AnimatorState::Property::Scale,
                                           {0, 0.5f, 1},
                                           {{1, 1, 1}, {1.15f, 1.15f, 1}, {1, 1, 1}},
                                           {}};
        // The state name must stay "Arrow": UIMovement::update plays the animation by that name.
        button.add<engine::Animator>().states = {{"Arrow", 1.2f, true, {pulse}, {}}};
        return &button;
    };
    movement.UpButton = arrow("UpButton");
    movement.DownButton = arrow("DownButton");
    movement.LeftButton = arrow("LeftButton");
    movement.RightButton = arrow("RightButton");
}

void HeadlessLevelSession::createInterface() {
    SceneObject& canvas = world_.createObject("Canvas");
    canvas.add<engine::Canvas>();
    interface_ = &canvas.add<ui::UIController>();
    // Makes a text object under the canvas and returns its address for one of the controller's
    // label fields.
    auto label = [&](const char* name) {
        SceneObject& o = world_.createObject(name, &canvas);
        o.add<engine::UiRect>();
        o.add<engine::UiText>();
        return &o;
    };
    interface_->moveCounter = label("moveCounter");
    interface_->idealMoves = label("idealMoves");
    interface_->resultsMoveCounter = label("resultsMoveCounter");
    interface_->resultsIdealMoves = label("resultsIdealMoves");
    interface_->resultsRating = label("resultsRating");
    interface_->flasher = &world_.createObject("flasher", &canvas);
    interface_->flasher->setActive(false);
    interface_->worldComplete = &world_.createObject("worldComplete", &canvas);
    interface_->worldComplete->setActive(false);
}

// The template and the played root are built separately. A template already held under this name,
// from the levels folder or an earlier load, is kept, while the root always comes from `data`.
LevelController& HeadlessLevelSession::load(const pebblix::LevelData& data,
                                            const std::string& name) {
    std::string path = "Levels/" + name;
    if (!resources_.has(path)) resources_.addTemplate(path, buildLevel(data, name, &resources_));
    if (!persistentMade_) {
        persistentMade_ = true;
        createPersistentObjects();
    }
    // The previous root is destroyed here, so a LevelController reference returned by an earlier
    // load() must not be used afterwards.
    if (levelRoot_) world_.destroy(*levelRoot_);
    levelRoot_ = &world_.adopt(buildLevel(data, name, &resources_));
    // buildLevel puts a LevelController on every root, so the dereference below has an object.
    level_ = levelRoot_->get<LevelController>();
    return *level_;
}

void HeadlessLevelSession::step(const Feed& feed) {
    tick_.beginDisplayFrame();
    // Fed before the advance, so world steps that come due in this frame see the new input.
    if (feed) feed(world_.input());
    tick_.advance(options_.fixedDeltaTime);
}

void HeadlessLevelSession::step(int frames) {
    for (int i = 0; i < frames; ++i) step();
}

void HeadlessLevelSession::tapKey(engine::Key key) {
    step([key](engine::InputState& in) { in.pressKey(key); });
    step([key](engine::InputState& in) { in.releaseKey(key); });
}

// `done` is also asked after the last frame: with maxFrames 3 it is checked up to four times
// around three steps, and with 0 once without stepping.
bool HeadlessLevelSession::stepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        step();
    }
    return done();
}

bool HeadlessLevelSession::atRest() const {
    // requestRoll overwrites isMoving with each answer, so a refused roll leaves it false even if
    // another die is still turning. That is why the dice are asked one by one below.
    if (!level_ || level_->isMoving) return false;
    for (SceneObject* die : level_->_dice) {
        auto* cube = die->get<board::RollCube>();
        if (cube && (cube->isRotating || cube->isSpinning || cube->runningRoutineCount() > 0))
            return false;
    }
    return true;
}

bool HeadlessLevelSession::acceptsInput() const {
    return level_ && level_->finishedIntro && !level_->isPaused && !level_->didComplete && atRest();
}

bool HeadlessLevelSession::endIntro(int maxFrames) {
    if (!level_) return false;
    // The tap takes two frames of its own, so a call with maxFrames 100 can run 102.
    tapKey(engine::Key::Space);
    return stepUntil([&] { return level_->finishedIntro && atRest(); }, maxFrames);
}

// Does nothing before the first load(), when there is no interface yet; redo and reset behave the
// same.
void HeadlessLevelSession::undo() {
    if (interface_) interface_->btnUndo();
}

void HeadlessLevelSession::redo() {
    if (interface_) interface_->btnRedo();
}

void HeadlessLevelSession::reset() {
    if (interface_) interface_->btnReset();
}

} // namespace level
