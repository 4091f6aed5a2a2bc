// Tile looks, occupancy, crumbling and gear start-up.
#include "board/Tile.h"

#include "audio/SFXControl.h"
#include "board/RotateTile.h"
#include "engine/content/PrefsStore.h"
#include "engine/content/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "level/LevelController.h"

namespace board {

// Dresses a board cell for its kind and theme, tracks whether a die occupies or completes it, and
// lets it crumble and come back. SetTile applies the kind, adding a gear or a marker child where
// needed. The local transform recorded at start is what Reset restores after LeaveTile has let the
// tile fall.
void Tile::start() {
    if (engine::SceneObject* source = world().find("sfxSource"))
        sfxControl = source->get<audio::SFXControl>();
    SetTile(TileType);
    originalPosition = transform().localPosition();
    originalScale = transform().localScale();
    originalRotation = transform().localEulerAngles();
}

// The colour-blind preference overrides the level's theme. The level is looked up on the direct
// parent only; without a LevelController there, the theme is Default.
std::string Tile::theme() const {
    if (world().prefs().getInt("colourblind", 0) == 1) return "Default";
    engine::SceneObject* parent = object().parent();
    auto* level = parent ? parent->get<level::LevelController>() : nullptr;
    return level ? level->theme : "Default";
}

// Both ranges rest on the numeric order of TYPE: a kind inserted between their ends would take the
// shared look too.
std::string Tile::materialPath(const std::string& theme, std::int32_t number) {
    if (number >= GEARCOUNTER && number <= WINDRIGHT) return theme + "/Materials/Tile-7";
    if (number >= ICE_UP && number <= ICE_RIGHT) return theme + "/Materials/Tile-8";
    return theme + "/Materials/Tile-" + std::to_string(number);
}

// The ranges must match those in materialPath, or a kind with a shared look would have no picture
// to tell it apart.
std::string Tile::markerPath(const std::string& theme, std::int32_t number) {
    if ((number >= GEARCOUNTER && number <= WINDRIGHT) || (number >= ICE_UP && number <= ICE_RIGHT))
        return theme + "/Materials/Tile-" + std::to_string(number);
    return "";
}

void Tile::showMarker(const std::string& folder) {
    engine::SceneObject* marker = nullptr;
    for (size_t i = 0; i < object().childCount(); ++i)
        if (object().child(i).name() == "Marker") marker = &object().child(i);
    std::string path = markerPath(folder, TileType);
    if (path.empty()) {
        // Hidden rather than removed, so a later change of kind can use it again.
        if (marker) marker->setActive(false);
        return;
    }
    if (!marker) {
        marker = &world().createObject("Marker", &object());
        // A hair above the top face, lying flat with the picture's up towards +Z.
        marker->transform().setLocalPosition({0, 0.502f, 0});
        marker->transform().setLocalEulerAngles({90, 0, 0});
        auto& renderer = marker->add<engine::Renderer>();
        renderer.mesh = "quad";
        renderer.castShadows = false;
    }
    marker->setActive(true);
    if (auto* renderer = marker->get<engine::Renderer>())
        renderer->setMaterial(world().resources().material(path));
}

// The result selects a case in RotateTile::materialPath. In colour-blind mode theme() gives
// Default, hence set 3 and the clockwiseCB or counterclockwiseCB material.
std::int32_t Tile::gearAlternative(const std::string& theme) {
    if (theme == "Space1") return 1;
    if (theme == "Space2") return 2;
    if (theme == "Default") return 3;
    return 0;
}

void Tile::SetTile(std::int32_t number) {
    TileType = number;
    std::string folder = theme();
    if (TileType == GEARCLOCKWISE || TileType == GEARCOUNTER) {
        engine::SceneObject* gear = nullptr;
        // A first child already present is taken as the gear, so calling SetTile again does not
        // stack a second one.
        if (object().childCount() > 0) {
            gear = &object().child(0);
        } else if (engine::SceneObject* made =
                       world().resources().templateObject("Prefabs/Rotate")) {
            gear = &world().instantiate(*made, &object());
            gear->transform().setLocalPosition({0, -0.54f, 0});
            if (auto* rotate = gear->get<RotateTile>())
                rotate->isClockWise = TileType == GEARCLOCKWISE;
        }
        if (auto* rotate = gear ? gear->get<RotateTile>() : nullptr) {
            rotate->alternative = gearAlternative(folder);
            // The gear loads its material in its own next update, by which time the new
            // alternative is in place.
            rotate->ReloadTile();
        }
    }
    if (auto* renderer = object().get<engine::Renderer>())
        renderer->setMaterial(world().resources().material(materialPath(folder, number)));
    // Comes after the gear step, which looks at child 0: on a new counter-clockwise gear tile the
    // gear must be made before the marker.
    showMarker(folder);
}

// On a goal tile a wrong number also clears an earlier completion; other kinds leave didComplete
// untouched.
bool Tile::CheckTile(std::int32_t number) {
    if (isGoal) didComplete = number == TileType;
    return number == TileType;
}

void Tile::LeaveTile(bool doDestroy, bool isFromReset) {
    // A reset wins over crumbling: even a DESTROY tile, or one left by a die asking for
    // destruction, is merely freed.
    if (isFromReset || (!doDestroy && TileType != DESTROY)) {
        isOccupied = false;
        didComplete = false;
        return;
    }
    transform().setLocalScale({0.95f, 0.95f, 0.95f});
    if (!object().get<engine::Rigidbody>()) object().add<engine::Rigidbody>();
    // With the collider off, rays no longer find the tile and SolverPosition reports it as
    // crumbled.
    if (auto* collider = object().get<engine::Collider>()) collider->setEnabled(false);
    isDestroyed = true;
    if (sfxControl) sfxControl->PlayBrokenFall();
}

// Starts the gear just as RotateTile::Activate does. The direction comes from the gear child, not
// from TileType, and stays clockwise if there is no gear.
bool Tile::Rotate() {
    if (TileType != GEARCLOCKWISE && TileType != GEARCOUNTER) return true;
    bool clockwise = true;
    for (auto& child : object().children()) {
        if (auto* gear = child->get<RotateTile>()) {
            gear->angleChange = 0;
            gear->active = true;
            clockwise = gear->isClockWise;
        }
    }
    return clockwise;
}

void Tile::Reset() {
    isOccupied = false;
    didComplete = false;
    // The body goes before the transform is restored, so that physics does not carry the tile off
    // again.
    if (auto* body = object().get<engine::Rigidbody>()) object().removeComponent(*body);
    if (auto* collider = object().get<engine::Collider>()) collider->setEnabled(true);
    transform().setLocalPosition(originalPosition);
    transform().setLocalScale(originalScale);
    transform().setLocalEulerAngles(originalRotation);
    for (auto& child : object().children())
        if (auto* gear = child->get<RotateTile>()) gear->Reset();
}

void Tile::update() {
    // Checked each frame because SetTile can change the kind after start.
    if (TileType >= ONE && TileType <= SIX) isGoal = true;
    if (isOccupied && !isDestroyed) {
        // Frees a tile whose die went away without telling it.
        if (!world().physics().raycast(transform().position(), engine::Vec3::up()))
            isOccupied = false;
    }
}

void Tile::declareFields(engine::Fields& f) {
    f.enumeration("TileType", TileType, pebblix::TILE_TYPE_NAMES);
}

} // namespace board
