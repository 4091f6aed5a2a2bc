// Tile: one board cell — its kind, its look, whether a die stands on it, completes it or broke it.
#pragma once

#include "engine/math/Vec3.h"
#include "engine/scene/Behaviour.h"
#include "vocabulary/GameVocabulary.h"

#include <cstdint>
#include <string>

namespace audio {
class SFXControl;
}

namespace board {

class Tile : public engine::Behaviour {
public:
    // The tile kinds, reachable as Tile::ICE and compared with TileType directly.
    using TYPE = pebblix::TYPE;
    using enum pebblix::TYPE;

    std::int32_t TileType = BLANK; // content: a TYPE value
    bool isOccupied = false;
    bool didComplete = false; // a goal tile whose die shows its number
    bool isGoal = false;
    bool isDestroyed = false; // crumbled; stays set even after Reset
    engine::Vec3 originalPosition;
    engine::Vec3 originalScale;
    engine::Vec3 originalRotation;
    audio::SFXControl* sfxControl = nullptr;

    // Whether the kind is `number`; a goal tile also records the answer in didComplete.
    bool CheckTile(std::int32_t number);
    // A die leaves: the tile is freed, or crumbles (a Fire die, a DESTROY tile).
    void LeaveTile(bool doDestroy, bool isFromReset);
    void SetTile(std::int32_t number);
    void ReloadTile() { SetTile(TileType); }
    bool isCorrectDiceOn() const { return didComplete; }
    // Starts the gear's quarter turn; true for clockwise (and for tiles without a gear).
    bool Rotate();
    void Reset();

    // Material path of a kind in a theme folder.
    static std::string materialPath(const std::string& theme, std::int32_t number);
    // Wind, arrow-ice and counter-clockwise gear tiles wear the plain or the ice look; the
    // picture of their own kind lies over the top on a child named "Marker", so which way they
    // push or turn shows in every theme and without colour. "" for the other kinds.
    static std::string markerPath(const std::string& theme, std::int32_t number);
    // Gear material set for a theme: Space1 1, Space2 2, Default 3, others 0.
    static std::int32_t gearAlternative(const std::string& theme);

    void start() override;
    void update() override;
    void declareFields(engine::Fields& f) override;

private:
    void showMarker(const std::string& theme);
    std::string theme() const;
};

} // namespace board
