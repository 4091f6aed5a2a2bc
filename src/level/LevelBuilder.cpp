// Building level roots from level data, and level files as lazily built templates.
#include "level/LevelBuilder.h"

#include "board/DiceCheck.h"
#include "board/RollCube.h"
#include "board/Tile.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ObjectCopy.h"
#include "engine/content/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "input/ButtonControls.h"
#include "input/SwipeController.h"
#include "level/LevelController.h"
#include "level/LevelHint.h"
#include "leveldata/DieFaces.h"
#include "leveldata/LevelFile.h"
#include "ui/TutorialHelper.h"
#include "ui/TutorialStage.h"

#include <cstdio>

namespace level {
namespace {

using engine::SceneObject;
using engine::Vec3;

std::string cellName(const char* kind, int x, int z) {
    return std::string(kind) + " " + std::to_string(x) + "," + std::to_string(z);
}

std::unique_ptr<SceneObject> makeTile(const pebblix::TilePlacement& placement) {
    auto o = std::make_unique<SceneObject>(cellName("Tile", placement.x, placement.z));
    o->transform().setLocalPosition(
        {static_cast<float>(placement.x), -1, static_cast<float>(placement.z)});
    o->add<engine::Collider>();
    auto& renderer = o->add<engine::Renderer>();
    renderer.mesh = "tile";
    renderer.castShadows = false; // a flat board barely shades itself; the dice's shadows matter
    o->add<board::Tile>().TileType = placement.type;
    return o;
}

// The landing click every die plays after a roll (content/resources/sounds.json).
constexpr const char* DIE_CLICK_CLIP = "Sounds/DiceClick";
constexpr const char* PLAIN_DIE_MATERIAL = "_Dice/Materials/Dice";
// The touch-control hint: a picture of a finger swiping a die, drawn by the renderer.
constexpr const char* TOUCH_HINT_SPRITE = "Tutorial/TouchHint";

std::unique_ptr<SceneObject> makeDie(const pebblix::DiePlacement& placement,
                                     const engine::Resources* resources) {
    auto o = std::make_unique<SceneObject>(cellName("Die", placement.x, placement.z));
    o->transform().setLocalPosition(
        {static_cast<float>(placement.x), 0, static_cast<float>(placement.z)});
    o->transform().setLocalRotation(dieRotation(placement.orientation));
    o->add<engine::Collider>();
    auto& renderer = o->add<engine::Renderer>();
    renderer.mesh = "die";
    // The plain die's look; the other kinds take theirs from their kind at start-up.
    if (resources) renderer.setMaterial(resources->material(PLAIN_DIE_MATERIAL));
    o->add<engine::AudioSource>();
    o->add<board::DiceCheck>();
    auto& die = o->add<board::RollCube>();
    die.diceType = placement.kind;
    die.Speed = placement.speed;
    die.soundClick = resources ? resources->clip(DIE_CLICK_CLIP) : nullptr;
    return o;
}

std::unique_ptr<SceneObject> makeTutorial(const pebblix::TutorialData& data,
                                          const engine::Resources* resources) {
    auto o = std::make_unique<SceneObject>("Tutorial");
    auto& helper = o->add<ui::TutorialHelper>();
    helper.levels = data.levels;
    // Shows the pictures once the player can act, and keeps them in view.
    o->add<ui::TutorialStage>();
    for (const std::string& path : data.images) {
        auto picture = std::make_unique<SceneObject>(path);
        auto& sprite = picture->add<engine::SpriteRenderer>();
        sprite.sprite = resources ? resources->sprite(path) : nullptr;
        sprite.color = engine::Rgba(1, 1, 1, 0); // hidden until shown
        helper.images.push_back(&o->addChild(std::move(picture)));
    }
    return o;
}

// The level's scenery: a copy of the preset "Environments/<name>" from the resources.
std::unique_ptr<SceneObject> makeEnvironment(const std::string& preset,
                                             const engine::Resources* resources) {
    const SceneObject* made =
        resources ? resources->templateObject("Environments/" + preset) : nullptr;
    if (!made) {
        if (resources)
            std::fprintf(stderr, "pebblix: no scenery preset \"Environments/%s\"; none shows\n",
                         preset.c_str());
        return std::make_unique<SceneObject>("Environment");
    }
    auto o = engine::copyDetached(*made);
    o->setName("Environment");
    return o;
}

std::unique_ptr<SceneObject> makeTouchHintCanvas(const engine::Resources* resources) {
    auto o = std::make_unique<SceneObject>("Canvas");
    o->add<engine::Canvas>().referenceResolution = {1280, 720};
    auto hint = std::make_unique<SceneObject>("TouchHint");
    // Along the bottom edge, clear of the board and of the buttons in the corners.
    auto& rect = hint->add<engine::UiRect>();
    rect.anchorMin = rect.anchorMax = {0.5f, 0};
    rect.pivot = {0.5f, 0};
    rect.anchoredPosition = {0, 24};
    rect.size = {500, 100}; // the picture's own 5:1 shape
    auto& picture = hint->add<engine::UiImage>();
    picture.sprite = resources ? resources->sprite(TOUCH_HINT_SPRITE) : nullptr;
    picture.color = engine::Rgba(1, 1, 1, 0);
    picture.raycastTarget = false; // a hint to look at; the dice under it stay pickable
    o->addChild(std::move(hint));
    return o;
}

} // namespace

engine::Quat dieRotation(pebblix::DieOrientation orientation) {
    // Columns of the matrix are where the die's own axes point in the world.
    pebblix::IntMatrix3 m = pebblix::DieFaces::rotation(orientation);
    auto column = [&](int c) {
        return Vec3{static_cast<float>(m[0][static_cast<size_t>(c)]),
                    static_cast<float>(m[1][static_cast<size_t>(c)]),
                    static_cast<float>(m[2][static_cast<size_t>(c)])};
    };
    return engine::Quat::lookRotation(column(2), column(1));
}

std::unique_ptr<SceneObject> buildLevel(const pebblix::LevelData& data, const std::string& name,
                                        const engine::Resources* resources) {
    auto root = std::make_unique<SceneObject>(name);
    root->setTag("GameController");
    auto& controller = root->add<LevelController>();
    controller.levelName = data.levelName;
    controller.theme = data.theme;
    controller.idealMoveNumber = data.idealMoveNumber;
    controller.levelsToUnlock = data.levelsToUnlock;
    controller.willOpenLevelSelect = data.willOpenLevelSelect;
    root->add<input::ButtonControls>();
    root->add<input::SwipeController>();
    root->add<LevelHint>();

    for (const auto& tile : data.tiles) root->addChild(makeTile(tile));
    for (const auto& die : data.dice) root->addChild(makeDie(die, resources));
    if (data.environment) root->addChild(makeEnvironment(*data.environment, resources));
    if (data.tutorial) root->addChild(makeTutorial(*data.tutorial, resources));
    if (data.touchHint) root->addChild(makeTouchHintCanvas(resources));
    return root;
}

int registerLevelTemplates(const std::filesystem::path& folder, engine::Resources& resources) {
    int count = 0;
    for (const auto& file : pebblix::listLevelFiles(folder)) {
        std::string name = file.stem().string();
        resources.addTemplateSource(
            "Levels/" + name, [file, name, &resources]() -> std::unique_ptr<SceneObject> {
                auto parsed = pebblix::readLevelFile(file);
                if (!parsed.ok()) {
                    std::fprintf(stderr, "pebblix: %s\n", parsed.error.c_str());
                    return nullptr;
                }
                return buildLevel(*parsed.level, name, &resources);
            });
        ++count;
    }
    return count;
}

} // namespace level
