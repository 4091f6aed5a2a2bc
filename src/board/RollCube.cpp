// A die's start-up, rolls, slides, spins, landing rules and air pulse.
#include "board/RollCube.h"

#include "audio/SFXControl.h"
#include "board/AirPulse.h"
#include "board/DiceCheck.h"
#include "board/GridSnap.h"
#include "board/Tile.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Resources.h"
#include "engine/math/Snap.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "flow/Configuration.h"
#include "input/ButtonControls.h"
#include "level/LevelController.h"

namespace board {

using engine::Vec3;

namespace {

// Moves a die cell by cell and applies the rules of the tile it lands on. A roll or slide tests
// the next cell with TryMove(), leaves the old tile and starts a routine, DoRotation() or
// DoSlide(). Both routines end in CheckBelow(), which marks the new tile occupied and may start
// another slide or a spin, so one move can run over several cells. CurrentDirection carries the
// heading along that chain, doBreak cuts a routine short after Reset(), and update() advances the
// spins.
constexpr Vec3 UP{0, 1, 0};
constexpr float FACE_TOLERANCE_DEGREES = 30;
constexpr float SHELTER_DISTANCE = 3;
constexpr float SLIDE_STEP = 1.0f / RollCube::SLIDE_STEPS_PER_CELL;

// The shelter direction is opposite the push: a die standing on that side, where the wind comes
// from, blocks it.
struct Push {
    Vec3 push, shelter;
};

// The push and shelter directions of wind and arrow-ice tiles, asked of the tile by kind.
std::optional<Push> pushOf(Tile& tile, std::int32_t up, std::int32_t down, std::int32_t left,
                           std::int32_t right) {
    if (tile.CheckTile(up)) return Push{RollCube::DIRECTION_FORWARD, RollCube::DIRECTION_BACKWARD};
    if (tile.CheckTile(down))
        return Push{RollCube::DIRECTION_BACKWARD, RollCube::DIRECTION_FORWARD};
    if (tile.CheckTile(left)) return Push{RollCube::DIRECTION_LEFT, RollCube::DIRECTION_RIGHT};
    if (tile.CheckTile(right)) return Push{RollCube::DIRECTION_RIGHT, RollCube::DIRECTION_LEFT};
    return std::nullopt;
}

std::optional<Push> windOf(Tile& tile) {
    return pushOf(tile, Tile::WINDUP, Tile::WINDDOWN, Tile::WINDLEFT, Tile::WINDRIGHT);
}
std::optional<Push> arrowOf(Tile& tile) {
    return pushOf(tile, Tile::ICE_UP, Tile::ICE_DOWN, Tile::ICE_LEFT, Tile::ICE_RIGHT);
}

} // namespace

// Lives inside the DoSlide() routine, so the slide's record goes away however the routine ends,
// whether by arriving, by doBreak or by being destroyed while suspended. It finds the record by
// token because positions in the vector shift as other slides are erased.
struct RollCube::SlideRecordGuard {
    RollCube& die;
    std::uint64_t token;
    ~SlideRecordGuard() {
        std::erase_if(die.slidesInFlight_,
                      [&](const SlideInFlight& s) { return s.token == token; });
    }
};

const char* RollCube::materialPath(DiceType type) {
    switch (type) {
    case DiceType::Stone:
        return "_Dice/Materials/Dice-Rock";
    case DiceType::Ice:
        return "_Dice/Materials/Dice-Ice";
    case DiceType::Gear:
        return "_Dice/Materials/Dice-Gears";
    case DiceType::Fire:
        return "_Dice/Materials/Dice-Fire";
    case DiceType::Air:
        return "_Dice/Materials/Dice-Air";
    case DiceType::Normal:
        break;
    }
    return "";
}

// --- model ---------------------------------------------------------------------------------

void RollCube::start() {
    if (engine::SceneObject* controller = world().find("_MainGameController"))
        config = controller->get<flow::Configuration>();
    if (engine::SceneObject* source = world().find("sfxSource"))
        sfxControl = source->get<audio::SFXControl>();
    sfxSource = object().get<engine::AudioSource>();
    tr = &transform();
    StartPosition = tr->position();
    StartRotation = tr->localRotation();
    CurrentFace = readFace();
    CurrentDirection = Vec3::zero();
    renderer = object().get<engine::Renderer>();
    // A Normal die has no path in materialPath() and keeps the material it came with.
    if (diceType != DiceType::Normal && renderer)
        renderer->setMaterial(world().resources().material(materialPath(diceType)));
}

// The result is -1 both without a DiceCheck and when no face points up within the tolerance, as in
// the middle of a roll.
std::int32_t RollCube::readFace() const {
    auto* check = object().get<DiceCheck>();
    return check ? check->GetNumber(UP, FACE_TOLERANCE_DEGREES) : -1;
}

level::LevelController* RollCube::level() const {
    engine::SceneObject* parent = object().parent();
    return parent ? parent->get<level::LevelController>() : nullptr;
}

Tile* RollCube::tileBelow() const {
    auto hit = world().physics().raycast(transform().position(), Vec3::down());
    return hit ? hit->object().get<Tile>() : nullptr;
}

void RollCube::Activate() {
    CheckBelow(true);
    isActive = true;
}

void RollCube::Reset() {
    // Comes before the die is moved back, since the tile to leave is found by a ray from the
    // present position.
    LeaveTile(false);
    isSpinning = false;
    // A roll cut short by doBreak returns without clearing this flag, so it is cleared here;
    // otherwise roll() would refuse every later roll.
    isRotating = false;
    doBreak = true;
    transform().setPosition(StartPosition);
    transform().setRotation(StartRotation);
    // The start tile is marked directly, not through CheckBelow(), so a reset sets off no slide,
    // spin or sound.
    if (startingTile)
        if (auto* tile = startingTile->get<Tile>()) tile->isOccupied = true;
    CurrentFace = readFace();
    CurrentDirection = Vec3::zero();
    isActive = true;
}

// --- motion --------------------------------------------------------------------------------

bool RollCube::RollForward() {
    // The die turns about a line below its centre and shifted towards the roll, so it tips over
    // that edge instead of turning in place.
    return roll(DIRECTION_FORWARD, {0, -offset, offset}, DIRECTION_RIGHT);
}
bool RollCube::RollBackward() {
    return roll(DIRECTION_BACKWARD, {0, -offset, -offset}, DIRECTION_LEFT);
}
bool RollCube::RollLeft() { return roll(DIRECTION_LEFT, {-offset, -offset, 0}, DIRECTION_FORWARD); }
bool RollCube::RollRight() {
    return roll(DIRECTION_RIGHT, {offset, -offset, 0}, DIRECTION_BACKWARD);
}

bool RollCube::roll(Vec3 direction, Vec3 pivotFromCentre, Vec3 axis) {
    // Marks a move begun by a roll. The landing rules ask for it before an ice tile slides the die
    // or a gear turns it.
    initialMove = true;
    if (!TryMove(direction)) return false;
    if (isRotating || isSpinning) return false;
    LeaveTile(false);
    CurrentDirection = direction;
    Vec3 pivot = transform().position() + pivotFromCentre;
    startRoutine(DoRotation(pivot, axis, 90));
    return true;
}

// More than a test: it clears doBreak, so that a routine started next is not stopped by an earlier
// reset, and a closed cell also drops initialMove.
bool RollCube::TryMove(Vec3 direction) {
    doBreak = false;
    if (IsOpen(direction)) return true;
    initialMove = false;
    return false;
}

bool RollCube::IsOpen(Vec3 direction) const {
    // No direction is no move. The ray would look at the die's own cell, which is free in the
    // moment between a slide's end and the die's own check: an Ice die with no direction of
    // its own, pushed onto wind, would "slide" on the spot and leave the level moving for good.
    if (direction.exactlyEquals(Vec3::zero())) return false;
    // The ray falls from the neighbouring cell. No hit, or a hit on something other than a tile,
    // counts as closed, which keeps dice on the board.
    auto hit = world().physics().raycast(transform().position() + direction, Vec3::down());
    if (!hit) return false;
    auto* tile = hit->object().get<Tile>();
    return tile && tile->TileType != Tile::BLANK && !tile->isOccupied;
}

bool RollCube::CheckForStone(Vec3 direction) {
    // A die of any type counts as shelter, provided it is the first thing the ray meets within
    // SHELTER_DISTANCE.
    auto hit = world().physics().raycast(transform().position(), direction, SHELTER_DISTANCE);
    return hit && hit->object().get<RollCube>();
}

// Finds a slide begun this frame with the same start, end and direction. Exact comparison works
// because the landing checks snap the die to whole cells first, so both starts compute from equal
// numbers. The pointer goes into slidesInFlight_ and is good only until a slide is added or
// removed.
const RollCube::SlideInFlight* RollCube::joinableSlide(Vec3 from, Vec3 destination,
                                                       Vec3 direction) const {
    for (const SlideInFlight& s : slidesInFlight_)
        if (s.frame == world().clock().frame && s.start.exactlyEquals(from) &&
            s.destination.exactlyEquals(destination) && s.direction.exactlyEquals(direction))
            return &s;
    return nullptr;
}

bool RollCube::slideWouldJoin(Vec3 direction) const {
    Vec3 p = transform().position();
    // The destination must be computed just as in SlideCube(), or the sound and the slide would
    // disagree about joining.
    return joinableSlide(p, {p.x + direction.x, p.y, p.z + direction.z}, direction) != nullptr;
}

void RollCube::SlideCube(Vec3 direction) {
    if (TryMove(direction)) {
        LeaveTile(false);
        Vec3 p = transform().position();
        Vec3 destination{p.x + direction.x, p.y, p.z + direction.z};
        // The landing rules start the same slide twice in one frame (the level-wide check and
        // the die's own); a second routine would move the die identically and double every
        // later start, so it joins the first and only repeats the first step's effects.
        if (joinableSlide(p, destination, direction)) {
            if (auto* lc = level()) lc->isMoving = true;
            transform().setPosition(p + direction * SLIDE_STEP);
            return;
        }
        startRoutine(DoSlide(destination, direction));
        return;
    }
    // Reached when the way is closed. thisIsMoving is set by the die's own landing and cleared by
    // the level-wide check, so a blocked Gear die turns only after landing itself, and once.
    if (diceType == DiceType::Gear && thisIsMoving) {
        startSpin();
        thisIsMoving = false;
    }
    // With no heading left, IsOpen() refuses a further slide and an Ice die comes to rest.
    CurrentDirection = Vec3::zero();
}

void RollCube::startSpin() {
    angleChange = 0;
    // While active, update() would snap the die to right angles each frame and undo the partial
    // turn.
    isActive = false;
    isSpinning = true;
    isClockWise = true;
}

// Puts the die on the nearest whole cell at height 0 and squares its rotation, which removes the
// lift, overshoot and rounding left by a motion. For example, x = 2.97 becomes 3.
void RollCube::Normalize() {
    Vec3 p = transform().position();
    transform().setPosition({engine::roundHalfEven(p.x), 0, engine::roundHalfEven(p.z)});
    transform().setRotation(snapToRightAngles(transform().rotation()));
}

engine::Routine RollCube::DoRotation(Vec3 position, Vec3 direction, float degrees) {
    float curr = 0;
    // Keeps update() from snapping the die in mid-roll and roll() from starting a second one.
    isRotating = true;
    transform().setPosition(transform().position() + Vec3{0, 0.01f, 0});
    while (curr != degrees && !doBreak) {
        float step = Speed * world().deltaTime();
        curr = engine::moveTowards(curr, degrees, step);
        // The die turns by the full step even when curr is capped: with steps of 12 degrees it
        // turns 96 while curr stops at 90. Normalize() in CheckBelow() takes the excess off.
        transform().rotateAround(position, direction, step);
        co_await engine::nextFrame();
    }
    // Reset() has already put the die back, so the landing rules must not run.
    if (doBreak) co_return;
    // If the pulse set another die sliding, that die's DoSlide() calls finishMove() when it
    // arrives; calling it here as well would end the move too early.
    if (!ShootAir())
        if (auto* lc = level()) lc->finishMove();
    CurrentFace = readFace();
    CheckBelow(true);
    if (diceType == DiceType::Fire) {
        if (sfxControl) sfxControl->PlayFireDice();
    } else if (sfxSource) {
        if (config) sfxSource->volume = config->sfxVolume;
        if (diceType == DiceType::Stone) {
            sfxSource->playOneShot(sfxControl ? sfxControl->diceClick : nullptr);
            if (sfxControl) sfxControl->PlayStoneDice();
        } else {
            sfxSource->playOneShot(soundClick);
        }
    }
    isRotating = false;
}

engine::Routine RollCube::DoSlide(Vec3 destination, Vec3 direction) {
    // The position is kept in the routine and not read back, because update() may snap an active
    // die to its cell between two steps.
    Vec3 p = transform().position();
    SlideRecordGuard guard{*this, ++nextSlideToken_};
    slidesInFlight_.push_back({guard.token, world().clock().frame, p, destination, direction});
    if (auto* lc = level()) lc->isMoving = true;
    // The same sum of steps as ever on the way; the last step is the cell itself, so float
    // rounding can neither stop a slide short of it nor carry one past it for ever.
    for (int step = 1; step <= SLIDE_STEPS_PER_CELL && !doBreak; ++step) {
        p = step == SLIDE_STEPS_PER_CELL ? destination : p + direction * SLIDE_STEP;
        transform().setPosition(p);
        co_await engine::nextFrame();
    }
    if (doBreak) co_return;
    CurrentFace = readFace();
    // Comes before CheckBelow(), so a further slide started there sets isMoving again afterwards.
    if (auto* lc = level()) lc->finishMove();
    CheckBelow(true);
    isRotating = false;
}

void RollCube::update() {
    if (isActive && !isRotating) Normalize();
    if (!isSpinning) return;
    animating();
    float dt = world().deltaTime();
    level::LevelController* lc = level();
    // Set again each frame, because another die that ends its spin clears the same flag.
    if (lc) lc->isMoving = true;
    Vec3 p = transform().position();
    // Rises for the first 45 degrees and sinks for the rest. At 90 degrees per second a quarter
    // turn takes one second and lifts the die by about 0.05.
    transform().setPosition({p.x, angleChange < 45 ? p.y + dt * 0.1f : p.y - dt * 0.1f, p.z});
    if (angleChange < 90) {
        Vec3 e = transform().eulerAngles();
        e.y += isClockWise ? dt * 90 : -dt * 90;
        transform().setEulerAngles(e);
        angleChange += dt * 90;
        return;
    }
    if (lc) lc->isMoving = false;
    isSpinning = false;
    // Active again, so the next update() snaps away any excess turn and height.
    isActive = true;
    CurrentDirection = Vec3::zero();
}

// --- landing -------------------------------------------------------------------------------

void RollCube::LeaveTile(bool isFromReset) {
    Tile* tile = tileBelow();
    if (!tile) return;
    tile->LeaveTile(diceType == DiceType::Fire, isFromReset);
    // Lets the next matching tile show its markers again.
    didSpawnParticles = false;
}

void RollCube::playIce() {
    // A slide that joins one already under way adds no second sound.
    if (sfxControl && !slideWouldJoin(CurrentDirection)) sfxControl->PlayIce();
}

void RollCube::CheckBelow(bool activateTile) {
    Normalize();
    thisIsMoving = true;
    CurrentFace = readFace();
    Tile* tile = tileBelow();
    if (!tile) return;
    // Only the first tile found is kept, for Reset() to mark as occupied.
    if (!startingTile) startingTile = &tile->object();
    tile->isOccupied = true;
    // CheckTile() is asked about face numbers here and about tile kinds elsewhere.
    bool match = tile->CheckTile(CurrentFace);
    if (!activateTile) return;
    if (match)
        checkBelowMatch(*tile);
    else
        checkBelowNoMatch(*tile);
}

void RollCube::checkBelowMatch(Tile& /*tile*/) {
    // An Ice die slides on even over a tile that matches its face, and stays only when the next
    // cell is closed.
    if (diceType == DiceType::Ice && TryMove(CurrentDirection)) {
        playIce();
        SlideCube(CurrentDirection);
        return;
    }
    // The markers appear once per stay on a tile; a repeated check stops here and starts no second
    // gear spin either.
    if (didSpawnParticles) return;
    Vec3 p = transform().position();
    for (const char* path : {"Prefabs/Square", "Prefabs/Square2", "Prefabs/Square3"}) {
        engine::SceneObject* marker = world().resources().templateObject(path);
        if (!marker) continue;
        marker->transform().setPosition({p.x, p.y - 0.49f, p.z});
        world().instantiate(*marker);
    }
    didSpawnParticles = true;
    if (diceType == DiceType::Gear && initialMove) startSpin();
}

// The rules are tried in order and most of them return, so their order is their priority. A Stone
// die skips ice, wind and arrows but still turns with a gear tile.
void RollCube::checkBelowNoMatch(Tile& tile) {
    const bool stone = diceType == DiceType::Stone;
    const bool ice = diceType == DiceType::Ice;
    if (!stone) {
        // Ice move.
        if (ice || tile.CheckTile(Tile::ICE)) {
            if (initialMove) {
                playIce();
                SlideCube(CurrentDirection);
            }
            // Returns even without initialMove, so a die at rest here gets none of the later
            // rules.
            return;
        }
    }
    // Gear turn.
    if (tile.CheckTile(Tile::GEARCLOCKWISE) || tile.CheckTile(Tile::GEARCOUNTER)) {
        if (initialMove) {
            // The die turns the way the tile reports, unlike startSpin(), which is always
            // clockwise.
            isClockWise = tile.Rotate();
            if (sfxControl) {
                if (isClockWise)
                    sfxControl->PlayTurnRight();
                else
                    sfxControl->PlayTurnLeft();
            }
            angleChange = 0;
            isActive = false;
            isSpinning = true;
        }
        return;
    }
    if (!stone) {
        if (auto wind = windOf(tile)) {
            if (ice && TryMove(CurrentDirection)) {
                SlideCube(CurrentDirection);
                return;
            }
            if (CheckForStone(wind->shelter)) return;
            // Set before the slide, so the next landing knows the new heading.
            CurrentDirection = wind->push;
            SlideCube(wind->push);
            return;
        }
        if (auto arrow = arrowOf(tile)) {
            // An arrow acts only on a die that cannot keep its own heading; one with a free cell
            // ahead slides straight over.
            if (TryMove(CurrentDirection)) {
                SlideCube(CurrentDirection);
                return;
            }
            if (CheckForStone(arrow->shelter)) return;
            CurrentDirection = arrow->push;
            SlideCube(arrow->push);
            return;
        }
    }
    // Crumbling tile.
    if (tile.CheckTile(Tile::DESTROY)) {
        if (sfxControl) sfxControl->PlayBrokenLand();
        world().log().info("boop");
    }
    // Gear die.
    if (diceType == DiceType::Gear && initialMove) {
        if (sfxControl) sfxControl->PlayGear();
        angleChange = 0;
        // Cleared so that a later check in the same move does not turn the die again.
        initialMove = false;
        isSpinning = true;
        isClockWise = true;
        isActive = false;
    }
}

void RollCube::CheckBelowOnUpdate() {
    // A die turning with a gear or on its own is left to finish its turn: snapped to right
    // angles whenever another die's slide ends, it would lose part of the turn, and how much
    // would depend on the frame rate.
    if (!isSpinning) Normalize();
    // Keeps a blocked slide started from this check from spinning a Gear die.
    thisIsMoving = false;
    Tile* tile = tileBelow();
    if (!tile) return;
    // A die whose last read face matches its tile stays put, even when others are still moving.
    if (tile->CheckTile(CurrentFace)) return;
    const bool ice = diceType == DiceType::Ice;
    if (diceType != DiceType::Stone) {
        if (auto wind = windOf(*tile)) {
            if (ice && TryMove(CurrentDirection)) {
                playIce();
                SlideCube(CurrentDirection);
                return;
            }
            if (CheckForStone(wind->shelter)) return;
            CurrentDirection = wind->push;
            // Asked before SlideCube() moves the die, since the test works from the present
            // position.
            if (sfxControl && !slideWouldJoin(wind->push)) sfxControl->PlayWind();
            SlideCube(wind->push);
            return;
        }
    }
    if (!CurrentDirection.exactlyEquals(Vec3::zero()) && ice) {
        playIce();
        SlideCube(CurrentDirection);
    }
}

// --- air pulse -----------------------------------------------------------------------------

bool RollCube::ShootAir() {
    if (diceType != DiceType::Air) return false;
    // With no die in the way, the pulse flies six units along the heading.
    Vec3 fallback = transform().localPosition() + CurrentDirection * 6;
    thisIsMoving = false;
    Vec3 destination = fallback;
    bool pushed = false;
    auto hit = world().physics().raycast(transform().position(), CurrentDirection);
    if (auto* other = hit ? hit->object().get<RollCube>() : nullptr) {
        destination = other->transform().position();
        // A Stone die or a blocked one stays where it is, but the pulse still flies to it.
        if (other->diceType != DiceType::Stone && other->TryMove(CurrentDirection)) {
            // The pushed die keeps its own CurrentDirection; the push lends it a direction for
            // this one cell only.
            other->SlideCube(CurrentDirection);
            pushed = true;
        }
    }
    if (engine::SceneObject* pulse = world().resources().templateObject("Prefabs/Distortion")) {
        pulse->transform().setPosition(transform().localPosition());
        if (auto* air = pulse->get<AirPulse>()) air->destination = destination;
        world().instantiate(*pulse);
    }
    return pushed;
}

void RollCube::declareFields(engine::Fields& f) {
    f("Speed", Speed)("soundClick", soundClick);
    f.enumeration("diceType", diceType, pebblix::DICE_TYPE_NAMES);
    f("startingTile", startingTile);
}

void RollCube::onPointerDown() {
    // A click on a menu or button must not also pick the die behind it.
    if (world().input().pointerOverInterface()) return;
    engine::SceneObject* parent = object().parent();
    if (!parent) return;
    if (auto* controls = parent->get<input::ButtonControls>()) controls->clickDice(object());
}

} // namespace board
