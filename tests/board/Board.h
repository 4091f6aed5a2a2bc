// Board: a small level built in code — a level root with tiles and dice — played headless.
#pragma once

#include "audio/AudioComponents.h"
#include "audio/MusicController.h"
#include "audio/SFXControl.h"
#include "board/BoardComponents.h"
#include "board/DiceCheck.h"
#include "board/RollCube.h"
#include "board/Tile.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/PrefsStore.h"
#include "engine/content/ResourceManifest.h"
#include "engine/content/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "flow/Configuration.h"
#include "level/LevelController.h"
#include "platform/headless/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace boardtest {

using board::RollCube;
using board::Tile;
using engine::Vec3;
using Kind = RollCube::DiceType;

// A cell of the board, by whole-number x and z.
using Cell = std::pair<int, int>;

inline Cell cellOf(const engine::SceneObject& o) {
    Vec3 p = o.transform().position();
    return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.z))};
}

class Board {
public:
    Board() : runner(world) {
        board::registerComponents();
        audio::registerComponents();
        world.setResources(&resources);
        world.setPrefs(&prefs);
        auto fault = engine::loadResourceManifest(
            std::string(PEBBLIX_SOURCE_DIR) + "/content/resources/board.json", resources);
        EXPECT_FALSE(fault.has_value()) << (fault ? fault->message : "");
        for (const char* name : {"click", "stoneClick", "fire", "stone", "ice", "wind", "turnRight",
                                 "turnLeft", "brokenLand", "brokenFall", "gear"})
            clips[name] = &resources.addClip(std::string("Test/") + name, longClip(name));

        engine::SceneObject& controller = world.createObject("_MainGameController");
        config = &controller.add<flow::Configuration>();
        controller.add<engine::AudioSource>();
        music = &controller.add<audio::MusicController>();

        engine::SceneObject& source = world.createObject("sfxSource");
        sfxAudio = &source.add<engine::AudioSource>();
        sfx = &source.add<audio::SFXControl>();
        sfx->FireDiceSounds = {clips["fire"]};
        sfx->StoneDiceSounds = {clips["stone"]};
        sfx->IceSlideSounds = {clips["ice"]};
        sfx->WindSounds = {clips["wind"]};
        sfx->TurnTileSound = {clips["turnRight"], clips["turnLeft"]};
        sfx->BrokenLand = {clips["brokenLand"]};
        sfx->BrokenFall = {clips["brokenFall"]};
        sfx->gearDiceSound = clips["gear"];
        sfx->diceClick = clips["stoneClick"];

        root = std::make_unique<engine::SceneObject>("Level001");
        root->setTag("GameController");
        root->add<level::LevelController>();
    }

    static engine::AudioClip longClip(const std::string& name) {
        engine::AudioClip clip;
        clip.name = name;
        clip.sampleRate = 1000;
        clip.samples.assign(100000, 0); // long enough that no sound is forgotten in a test
        return clip;
    }

    // --- building, before play() ---------------------------------------------------------
    Tile& tile(int x, int z, std::int32_t type) {
        auto o = std::make_unique<engine::SceneObject>("Tile " + std::to_string(x) + "," +
                                                       std::to_string(z));
        o->transform().setLocalPosition({static_cast<float>(x), -1, static_cast<float>(z)});
        o->add<engine::Collider>();
        o->add<engine::Renderer>();
        Tile& t = o->add<Tile>();
        t.TileType = type;
        tiles[{x, z}] = &t;
        root->addChild(std::move(o));
        return t;
    }
    // A row of tiles of one kind from (x0, z) to (x1, z).
    void row(int x0, int x1, int z, std::int32_t type) {
        for (int x = x0; x <= x1; ++x) tile(x, z, type);
    }
    RollCube& die(int x, int z, Kind kind = Kind::Normal, Vec3 euler = {}) {
        auto o = std::make_unique<engine::SceneObject>("Die " + std::to_string(dice.size()));
        o->transform().setLocalPosition({static_cast<float>(x), 0, static_cast<float>(z)});
        o->transform().setLocalEulerAngles(euler);
        o->add<engine::Collider>();
        o->add<engine::Renderer>();
        o->add<engine::AudioSource>();
        o->add<board::DiceCheck>();
        RollCube& d = o->add<RollCube>();
        d.diceType = kind;
        d.soundClick = clips["click"];
        dice.push_back(&d);
        root->addChild(std::move(o));
        return d;
    }
    // An obstacle that is neither tile nor die.
    engine::SceneObject& block(Vec3 at) {
        auto o = std::make_unique<engine::SceneObject>("Block");
        o->transform().setLocalPosition(at);
        o->add<engine::Collider>();
        engine::SceneObject& ref = *o;
        root->addChild(std::move(o));
        return ref;
    }

    // Takes the level into the world, runs the start-ups, and ends the intro the way the
    // level does: every die checks its landing and comes into play.
    // With `landDice` clear the dice are put in play without their landing check.
    void play(bool landDice = true) {
        levelObject = &world.adopt(std::move(root));
        level = levelObject->get<level::LevelController>();
        runner.step();
        levelObject->transform().setEulerAngles({}); // the intro ends facing forward
        for (RollCube* d : dice) {                   // the intro lowers every die before any lands
            Vec3 p = d->transform().position();
            d->transform().setPosition({p.x, 0, p.z});
        }
        for (RollCube* d : dice) {
            if (!landDice) {
                d->Normalize();
                d->isActive = true;
                continue;
            }
            d->CheckBelow(true);
            d->isActive = true;
        }
        level->finishedIntro = true;
        level->isPaused = false;
        // Boards here have few goal tiles or none, and a level whose goals are all met counts
        // as solved and tumbles its dice; the board's own rules are what these tests watch.
        level->setEnabled(false);
    }

    // --- playing ---------------------------------------------------------------------------
    bool roll(RollCube& d, Vec3 direction) {
        bool started = direction.z > 0   ? d.RollForward()
                       : direction.z < 0 ? d.RollBackward()
                       : direction.x < 0 ? d.RollLeft()
                                         : d.RollRight();
        level->isMoving = started;
        return started;
    }
    bool atRest() const {
        if (level->isMoving) return false;
        for (RollCube* d : dice)
            if (d->isRotating || d->isSpinning || d->runningRoutineCount() > 0) return false;
        return true;
    }
    // Steps until the board is at rest; the number of frames it took.
    int settle(int maxFrames = 2000) {
        int frames = 0;
        while (!atRest() && frames < maxFrames) {
            runner.step();
            ++frames;
        }
        EXPECT_LT(frames, maxFrames) << "the board never came to rest";
        runner.step(2); // the snap after a spin
        return frames;
    }
    // Sounds played so far on the effects source, or on `source` when given.
    int soundCount(const std::string& clip, engine::AudioSource* source = nullptr) const {
        int n = 0;
        for (auto& shot : (source ? source : sfxAudio)->oneShots())
            if (shot.clip == clips.at(clip)) ++n;
        return n;
    }
    Tile& at(int x, int z) { return *tiles.at({x, z}); }
    Vec3 rounded(Vec3 v) const {
        return {std::round(v.x * 1000) / 1000, std::round(v.y * 1000) / 1000,
                std::round(v.z * 1000) / 1000};
    }

    engine::World world;
    engine::Resources resources;
    engine::PrefsStore prefs;
    platform::HeadlessRunner runner;
    std::map<std::string, engine::AudioClip*> clips;
    flow::Configuration* config = nullptr;
    audio::MusicController* music = nullptr;
    engine::AudioSource* sfxAudio = nullptr;
    audio::SFXControl* sfx = nullptr;
    std::unique_ptr<engine::SceneObject> root;
    engine::SceneObject* levelObject = nullptr;
    level::LevelController* level = nullptr;
    std::map<Cell, Tile*> tiles;
    std::vector<RollCube*> dice;
};

} // namespace boardtest
