// The built-in materials: tiles by kind, dice by kind, gears, goal markers, pulses, backgrounds.
#include "platform/gl/BuiltinMaterials.h"

#include "engine/content/Resources.h"
#include "platform/gl/InterfacePictures.h"
#include "platform/gl/LevelIcons.h"
#include "platform/gl/LockedLevelPictures.h"
#include "platform/gl/TextureGenerator.h"
#include "platform/gl/TutorialPictures.h"

#include <string>

namespace platform::gl {

using engine::Material;
using engine::Rgba;

namespace {
// Unlike addOrComplete, this leaves a material already present entirely as it is, even one with no
// picture.
void addIfMissing(engine::Resources& resources, const std::string& path, Material material) {
    if (!resources.material(path)) resources.addMaterial(path, std::move(material));
}
// Content that gives a material only a plain colour gets the renderer's picture for it too,
// so goal numbers and pips show; a picture the content chose itself is kept.
void addOrComplete(engine::Resources& resources, const std::string& path, Material builtin,
                   bool pictureCarriesTheColour) {
    Material* existing = resources.material(path);
    if (!existing) {
        resources.addMaterial(path, std::move(builtin));
        return;
    }
    // Content that names its own picture gets nothing more from the built-in one, not even missing
    // properties. The same holds when the built-in has no picture to give.
    if (!existing->texture.empty() || builtin.texture.empty()) return;
    existing->texture = builtin.texture;
    // Where the picture already holds the colour, the content's plain colour would tint it a
    // second time, so the built-in colour replaces it. The content's alpha stays.
    if (pictureCarriesTheColour) existing->color = builtin.color.withAlpha(existing->color.a);
    // Only properties the content left out are filled in, so a value it set, such as its own
    // "_Specular", wins.
    for (auto& [name, value] : builtin.floats())
        if (!existing->hasProperty(name)) existing->setFloat(name, value);
    for (auto& [name, value] : builtin.vectors())
        if (!existing->hasProperty(name)) existing->setVector(name, value);
}
// Sets only colour and texture; the shader stays at Material's default, and callers that need
// "unlit" set it afterwards.
Material lit(Rgba color, std::string texture = "") {
    Material m;
    m.color = color;
    m.texture = std::move(texture);
    return m;
}
// One sprite per level, "<prefix>N" for level N, each its cell of the atlas `Atlas` draws.
template <class Atlas> void addLevelSprites(engine::Resources& resources, const std::string& prefix) {
    // Levels count from 1. `Atlas` must offer LEVELS, TEXTURE and a static cell() that fills in
    // the sprite's texture corners for a level. Sprites already present are skipped.
    for (int level = 1; level <= Atlas::LEVELS; ++level) {
        const std::string path = prefix + std::to_string(level);
        if (resources.sprite(path)) continue;
        engine::Sprite s;
        s.texture = Atlas::TEXTURE;
        Atlas::cell(level, s.u0, s.v0, s.u1, s.v1);
        resources.addSprite(path, s);
    }
}
} // namespace

// Only what is in `resources` when this runs can be kept or completed, so content with its own
// materials has to be loaded first.
void BuiltinMaterials::addTo(engine::Resources& resources) {
    for (int kind = 0; kind < TextureGenerator::TILE_KINDS; ++kind) {
        Material m = lit(Rgba::white(), TILE_ATLAS);
        float u, v, w, h;
        TextureGenerator::tileCell(kind, u, v, w, h);
        m.setVector("_UvRect", {u, v, w, h});
        // Kind 8 and the kinds from 16 up shine more strongly than the rest.
        m.setFloat("_Specular", kind == 8 || kind >= 16 ? 0.5f : 0.1f);
        // The tile picture carries the colour, hence `true`: a content material with only a plain
        // colour ends up white times the picture.
        addOrComplete(resources, "Default/Materials/Tile-" + std::to_string(kind), m, true);
    }
    // These tints match the table in BoardSketch::dieColor, which keeps dice in pictures the same
    // colour as dice on the board.
    const std::pair<const char*, Rgba> dice[] = {
        {"_Dice/Materials/Dice", {1, 1, 1}},
        {"_Dice/Materials/Dice-Rock", {0.62f, 0.62f, 0.6f}},
        {"_Dice/Materials/Dice-Ice", {0.72f, 0.9f, 1}},
        {"_Dice/Materials/Dice-Gears", {0.95f, 0.78f, 0.45f}},
        {"_Dice/Materials/Dice-Fire", {1, 0.55f, 0.4f}},
        {"_Dice/Materials/Dice-Air", {0.85f, 0.95f, 0.92f}}};
    for (auto& [path, color] : dice) {
        Material m = lit(color, DIE_FACES);
        m.setFloat("_Specular", 0.2f);
        // All dice share one face picture, so the colour has to come from the material: `false`
        // keeps the one the content chose.
        addOrComplete(resources, path, m, false);
    }
    addIfMissing(resources, "Misc/Materials/GearClockwise", lit({0.85f, 0.66f, 0.3f}));
    addIfMissing(resources, "Misc/Materials/GearCounter", lit({0.72f, 0.74f, 0.8f}));
    Material marker = lit({1, 0.92f, 0.45f, 0.9f});
    marker.shader = "unlit";
    marker.transparent = true;
    addIfMissing(resources, "Misc/Materials/GoalMarker", marker);
    // The soft circle serves twice: as this material's picture and as the sprite
    // "Default/Sprites/SoftCircle" below.
    Material pulse = lit({1, 1, 1, 0.6f}, SOFT_CIRCLE);
    pulse.shader = "unlit";
    pulse.transparent = true;
    addIfMissing(resources, "Misc/Materials/AirPulse", pulse);
    Material background = lit({0.16f, 0.2f, 0.27f});
    background.shader = "unlit";
    addIfMissing(resources, "Default/Materials/bg", background);
    Material blur;
    blur.shader = "blur";
    blur.setFloat("_Radius", 3);
    blur.setFloat("_Desaturate", 0.2f);
    blur.color = {0.8f, 0.8f, 0.85f};
    addIfMissing(resources, "Default/Materials/MenuBlur", blur);

    if (!resources.sprite("Default/Sprites/White"))
        resources.addSprite("Default/Sprites/White", {});
    if (!resources.sprite("Tutorial/TouchHint")) {
        engine::Sprite s;
        s.texture = TOUCH_HINT;
        resources.addSprite("Tutorial/TouchHint", s);
    }
    // Level files name these under "tutorial.images:".
    for (std::string_view name : TutorialPictures::NAMES) {
        const std::string path = "Tutorial/" + std::string(name);
        if (resources.sprite(path)) continue;
        engine::Sprite s;
        s.texture = TutorialPictures::texturePath(name);
        resources.addSprite(path, s);
    }
    for (std::string_view name : InterfacePictures::NAMES) {
        const std::string path = "UI/" + std::string(name);
        if (resources.sprite(path)) continue;
        engine::Sprite s;
        // One name gives two paths: "UI/<name>" is the sprite the game asks for,
        // "Generated/UI/<name>" the texture it shows.
        s.texture = "Generated/UI/" + std::string(name);
        resources.addSprite(path, s);
    }
    // The level select's pictures: "_icons/7" is level 7's part of one atlas, and
    // "UI/Locked/7" its padlock and number while it is locked.
    addLevelSprites<LevelIcons>(resources, "_icons/");
    addLevelSprites<LockedLevelPictures>(resources, "UI/Locked/");
    if (!resources.sprite("Default/Sprites/SoftCircle")) {
        engine::Sprite s;
        s.texture = SOFT_CIRCLE;
        resources.addSprite("Default/Sprites/SoftCircle", s);
    }
}

} // namespace platform::gl
