// Building the demo board.
#include "app/DemoScene.h"

#include "app/DemoRoller.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "platform/gl/BuiltinMaterials.h"

#include <cmath>
#include <numbers>
#include <string>

namespace app {

using engine::Quat;
using engine::Vec2;
using engine::Vec3;

namespace {

// A short wooden knock: a decaying low tone with a click at its start.
engine::AudioClip knock() {
    engine::AudioClip clip;
    clip.name = "knock";
    clip.sampleRate = 44100;
    // Integer division gives 5512 samples, an eighth of a second. By then the envelope has fallen
    // to about exp(-4.75), under 1% of its start, so the cut at the end is hardly audible.
    const int length = clip.sampleRate / 8;
    for (int i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(clip.sampleRate);
        float envelope = std::exp(-t * 38);
        // The 510 Hz part has its own decay on top of the shared envelope, so it dies away first
        // and leaves the 180 Hz tone.
        float tone = std::sin(2 * std::numbers::pi_v<float> * 180 * t) * 0.7f +
                     std::sin(2 * std::numbers::pi_v<float> * 510 * t) * 0.3f * std::exp(-t * 90);
        // The weights 0.7 and 0.3 add up to 1 and the envelope is at most 1, so a sample stays
        // within 20000 either way and fits 16 bits.
        clip.samples.push_back(static_cast<std::int16_t>(tone * envelope * 20000));
    }
    return clip;
}

} // namespace

// Fills resources first, because the objects built afterwards look their materials up by name and
// point at the clip. Tiles and dice hang under one Board object; camera, light and canvas stand on
// their own.
void DemoScene::build(engine::World& world, engine::Resources& resources) {
    platform::gl::BuiltinMaterials::addTo(resources);
    // The die's audio source keeps a pointer to this clip, so the clip must stay in place in
    // resources for as long as that source can play.
    engine::AudioClip& sound = resources.addClip("Demo/Sounds/Knock", knock());

    // Kinds laid out so that every tile picture shows somewhere.
    const int kinds[SIZE][SIZE] = {{7, 1, 7, 8, 8, 2},    {9, 7, 11, 12, 7, 3},
                                   {7, 13, 14, 7, 10, 4}, {16, 17, 7, 15, 7, 5},
                                   {18, 19, 7, 7, 15, 6}, {7, 7, 8, 7, 7, 7}};
    auto& board = world.createObject("Board");
    for (int z = 0; z < SIZE; ++z)
        for (int x = 0; x < SIZE; ++x) {
            // Flips the rows so the table reads like the board seen from the camera: its first row
            // is the far edge, z = 5, and its last is z = 0. The tile at x = 2, z = 0 takes
            // kinds[5][2], which is 8.
            int kind = kinds[SIZE - 1 - z][x];
            auto& tile = world.createObject("Tile", &board);
            // Tiles lie one unit below the dice, whose centres are at y = 0; the roller turns its
            // die about an edge at y = -0.5, midway between the two.
            tile.transform().setPosition({static_cast<float>(x), -1, static_cast<float>(z)});
            auto& r = tile.add<engine::Renderer>();
            r.mesh = "tile";
            r.castShadows = false; // a flat board barely shades itself
            r.setMaterial(resources.material("Default/Materials/Tile-" + std::to_string(kind)));
        }
    const char* diceMaterials[2] = {"_Dice/Materials/Dice", "_Dice/Materials/Dice-Fire"};
    // Whole-number cells within the board: the roller moves one unit at a time and compares its
    // target with the board limits.
    const Vec3 starts[2] = {{1, 0, 1}, {4, 0, 3}};
    for (int d = 0; d < 2; ++d) {
        auto& die = world.createObject(d == 0 ? "Die" : "FireDie", &board);
        die.transform().setPosition(starts[d]);
        auto& r = die.add<engine::Renderer>();
        r.mesh = "die";
        r.setMaterial(resources.material(diceMaterials[d]));
        if (d == 0) {
            // The first die alone gets a roller and a sound; the second stays where it is put.
            auto& roller = die.add<DemoRoller>();
            // The limits are inclusive cell positions, hence SIZE - 1, with the lower limit left
            // at its default of 0.
            roller.boardMax = {SIZE - 1, 0, SIZE - 1};
            // Must sit on the same object as the roller, which looks for an AudioSource there when
            // a roll begins.
            auto& source = die.add<engine::AudioSource>();
            source.clip = &sound;
            source.volume = 0.8f;
        }
    }

    // For six cells this is {2.5, -0.5, 2.5}, the middle of the board; the eye below then lands at
    // {2.5, 7, -4}, looking down and towards +Z.
    Vec3 centre{(SIZE - 1) / 2.0f, -0.5f, (SIZE - 1) / 2.0f};
    auto& camera = world.createObject("Main Camera");
    camera.setTag("MainCamera");
    Vec3 eye = centre + Vec3{0, 7.5f, -6.5f};
    camera.transform().setPosition(eye);
    camera.transform().setRotation(Quat::lookRotation(centre - eye));
    auto& cam = camera.add<engine::Camera>();
    cam.fieldOfView = 45;
    cam.background = {0.16f, 0.2f, 0.27f, 1};

    auto& sun = world.createObject("Sun");
    sun.transform().setRotation(Quat::euler(55, -40, 0));
    sun.add<engine::Light>();

    auto& canvas = world.createObject("Canvas");
    canvas.add<engine::Canvas>().referenceResolution = {1280, 720};
    auto& banner = world.createObject("Banner", &canvas);
    auto& bannerRect = banner.add<engine::UiRect>();
    // Both anchors lie on the top edge, from the left corner to the right one, and the pivot is
    // the banner's own top, so it spans the width and hangs 64 units down.
    bannerRect.anchorMin = {0, 1};
    bannerRect.anchorMax = {1, 1};
    bannerRect.pivot = {0.5f, 1};
    bannerRect.size = {0, 64};
    banner.add<engine::UiImage>().color = {0, 0, 0, 0.35f};
    auto& title = world.createObject("Title", &banner);
    auto& titleRect = title.add<engine::UiRect>();
    // Anchored to opposite corners with no extra size, so the title covers the whole banner.
    titleRect.anchorMin = {0, 0};
    titleRect.anchorMax = {1, 1};
    titleRect.size = {0, 0};
    auto& text = title.add<engine::UiText>();
    text.text = "Pebblix - roll the die with the arrow keys";
    text.fontSize = 30;
    text.color = {1, 1, 1, 1};
    (void)Vec2{};
}

} // namespace app
