// RollCube: a die on the board — its kind, its rolls, slides and spins, and its landing rules.
#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Behaviour.h"
#include "vocabulary/GameVocabulary.h"

#include <cstdint>
#include <vector>

namespace engine {
class AudioSource;
class Renderer;
class SceneObject;
class Transform;
struct AudioClip;
} // namespace engine
namespace flow {
class Configuration;
}
namespace audio {
class SFXControl;
}
namespace level {
class LevelController;
}

namespace board {

class Tile;

class RollCube : public engine::Behaviour {
public:
    using DiceType = pebblix::DiceType;

    float Speed = 45;                            // content: roll speed, degrees per second
    engine::AudioClip* soundClick = nullptr;     // content: landing click of most kinds
    DiceType diceType = DiceType::Normal;        // content
    engine::SceneObject* startingTile = nullptr; // content, or the first tile found below
    engine::Vec3 StartPosition;
    engine::Quat StartRotation{0, 0, 0, 0};
    float offset = 0.51f; // roll pivot distance from the centre, sideways and down
    engine::Transform* tr = nullptr;
    bool isRotating = false;
    bool isActive = false; // in play and not spinning: the per-frame snap runs
    std::int32_t CurrentFace = 0;
    engine::Vec3 CurrentDirection;
    static constexpr engine::Vec3 DIRECTION_FORWARD{0, 0, 1};
    static constexpr engine::Vec3 DIRECTION_BACKWARD{0, 0, -1};
    static constexpr engine::Vec3 DIRECTION_RIGHT{1, 0, 0};
    static constexpr engine::Vec3 DIRECTION_LEFT{-1, 0, 0};
    // The pace of every slide (ice, wind, arrow-ice, air pushes): logic steps to cross one
    // cell. The steps are counted, so a slide lands on its cell whatever the pace.
    static constexpr int SLIDE_STEPS_PER_CELL = 10;
    bool didSpawnParticles = false;
    bool initialMove = false; // a player's move is still unfolding
    bool isSpinning = false;
    bool isClockWise = true;
    float angleChange = 0;
    bool doBreak = false; // stop request for a running roll or slide
    bool thisIsMoving = false;
    flow::Configuration* config = nullptr;
    engine::AudioSource* sfxSource = nullptr;
    engine::Renderer* renderer = nullptr;
    audio::SFXControl* sfxControl = nullptr;

    // Model and reset.
    std::int32_t GetCurrentFace() const { return CurrentFace; }
    void Activate();
    void Reset();
    void clearDirection() { CurrentDirection = engine::Vec3::zero(); }

    // Motion.
    bool RollForward();
    bool RollBackward();
    bool RollLeft();
    bool RollRight();
    bool TryMove(engine::Vec3 direction);
    // The answer of `TryMove` without its side effects, for displays: showing which ways are
    // open must not clear `initialMove`, or the arrows on screen would change how a later
    // push lands.
    bool IsOpen(engine::Vec3 direction) const;
    bool CheckForStone(engine::Vec3 direction);
    void SlideCube(engine::Vec3 direction);
    void Normalize();
    engine::Routine DoRotation(engine::Vec3 position, engine::Vec3 direction, float degrees);
    engine::Routine DoSlide(engine::Vec3 destination, engine::Vec3 direction);

    // Landing.
    void CheckBelow(bool activateTile);
    void CheckBelowOnUpdate();
    void LeaveTile(bool isFromReset);

    // Air pulse.
    bool ShootAir();

    // Material path of a kind, or "" for Normal (which keeps its content material).
    static const char* materialPath(DiceType type);

    void start() override;
    void update() override;
    // A press on the die picks it, unless the pointer is over the interface (an open menu).
    void onPointerDown() override;
    void declareFields(engine::Fields& f) override;

private:
    // A slide in flight, so that an identical one started in the same frame joins it.
    struct SlideInFlight {
        std::uint64_t token;
        std::uint64_t frame;
        engine::Vec3 start, destination, direction;
    };
    struct SlideRecordGuard; // drops the record when the slide ends or is cancelled

    bool roll(engine::Vec3 direction, engine::Vec3 pivotFromCentre, engine::Vec3 axis);
    std::int32_t readFace() const;
    Tile* tileBelow() const;
    level::LevelController* level() const;
    void startSpin(); // a clockwise quarter turn about the vertical axis
    void checkBelowMatch(Tile& tile);
    void checkBelowNoMatch(Tile& tile);
    // Whether a slide one cell in `direction` from here would join one already in flight.
    bool slideWouldJoin(engine::Vec3 direction) const;
    const SlideInFlight* joinableSlide(engine::Vec3 start, engine::Vec3 destination,
                                       engine::Vec3 direction) const;
    void playIce();

    std::vector<SlideInFlight> slidesInFlight_;
    std::uint64_t nextSlideToken_ = 0;
};

} // namespace board
