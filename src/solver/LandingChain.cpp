// The landing rules of every tile kind and die kind, reduced from frames to waves of slides.
#include "solver/LandingChain.h"

#include <algorithm>
#include <bit>

namespace pebblix {

namespace {

Direction dirOf(std::uint8_t value) { return static_cast<Direction>(value); }
std::uint8_t valueOf(Direction direction) { return static_cast<std::uint8_t>(direction); }

bool isWind(TYPE type) { return type >= TYPE::WINDUP && type <= TYPE::WINDRIGHT; }
bool isArrowIce(TYPE type) { return type >= TYPE::ICE_UP && type <= TYPE::ICE_RIGHT; }
bool isGearTile(TYPE type) { return type == TYPE::GEARCLOCKWISE || type == TYPE::GEARCOUNTER; }

// Wind and arrow-ice tiles push up, down, left, right in the order of their kind values.
constexpr std::array<Direction, 4> PUSHES = {Direction::FORWARD, Direction::BACKWARD,
                                             Direction::LEFT, Direction::RIGHT};
Direction pushOf(TYPE type) {
    const int value = static_cast<int>(type);
    const int offset = isWind(type) ? value - static_cast<int>(TYPE::WINDUP)
                                    : value - static_cast<int>(TYPE::ICE_UP);
    return PUSHES[static_cast<std::size_t>(offset)];
}

constexpr std::array<Direction, 5> OPPOSITES = {Direction::NONE, Direction::BACKWARD,
                                                Direction::FORWARD, Direction::RIGHT,
                                                Direction::LEFT};
Direction opposite(Direction direction) { return OPPOSITES[static_cast<std::size_t>(direction)]; }

// A chain longer than this is dice pushed round in a loop that never comes to rest.
int waveLimit(const Board& board) { return 4 * (board.tileCount() + 1) * board.diceCount() + 64; }

} // namespace

// The small steps of a move are defined `inline` below: the search plays them millions of
// times a second, and inlined they share the state already held in registers.

LandingChain::LandingChain(const Board& board)
    : board_(board), orientations_(OrientationTable::instance()), cells_(board.cells()),
      diceCount_(board.diceCount()), flagWords_(board.flagWords()),
      waveLimit_(waveLimit(board)), goalMask_(board.goalMask()),
      occupiedStamp_(static_cast<std::size_t>(board.tileCount()), 0) {
    for (int die = 0; die < diceCount_; ++die) kinds_[static_cast<std::size_t>(die)] = board.kind(die);
    allDice_ = (1U << static_cast<unsigned>(diceCount_)) - 1;
    plain_ = true;
    for (int tile = 0; tile < board.tileCount(); ++tile)
        plain_ = plain_ && board.type(tile) <= TYPE::NORMAL;
    for (int die = 0; die < board.diceCount(); ++die)
        plain_ = plain_ && (board.kind(die) == DiceType::Normal || board.kind(die) == DiceType::Stone);
}

inline void LandingChain::copyIn(const PuzzleState& state) {
    // All dice in one fixed-size copy, which compiles to a few moves where a copy of the board's
    // count calls memmove; of the flags only the board's words can differ from zero.
    s_.dice = state.dice;
    if (flagWords_ == 1) {
        s_.flags[0] = state.flags[0];
    } else {
        std::copy_n(state.flags.begin(), flagWords_, s_.flags.begin());
    }
}

void LandingChain::begin(const PuzzleState& state) {
    copyIn(state);
    for (int die = 0; die < diceCount_; ++die) {
        currentFace_[static_cast<std::size_t>(die)] =
            orientations_.topFace(s_.dice[static_cast<std::size_t>(die)].orientation);
        motion_[static_cast<std::size_t>(die)] = Motion::Resting;
    }
    nextCount_ = 0;
    waveCount_ = 0;
    solved_ = false;
    activeDice_ = allDice_;
    clearOccupancy();
}

void LandingChain::clearOccupancy() {
    if (++generation_ == 0) {
        // After four billion moves the stamps could be mistaken for current ones.
        std::fill(occupiedStamp_.begin(), occupiedStamp_.end(), 0);
        generation_ = 1;
    }
}

StepResult LandingChain::introEnd(const PuzzleState& state) {
    begin(state);
    // Every die lands and takes its tile (its goal noting its face) before any tile acts.
    for (int die = 0; die < diceCount_; ++die) {
        const Board::Cell* under = cellUnder(die);
        if (under == nullptr) continue;
        occupy(under->tile);
        checkTile(*under, currentFace_[static_cast<std::size_t>(die)]);
    }
    for (int die = 0; die < diceCount_; ++die) {
        // The level marks each die active right after its check, so the per-frame snap undoes
        // every step of a spin that check started (a Gear die whose push is blocked): the die
        // keeps its orientation.
        const std::uint8_t orientation = s_.dice[static_cast<std::size_t>(die)].orientation;
        checkBelow(die);
        s_.dice[static_cast<std::size_t>(die)].orientation = orientation;
    }
    checkGoals();
    return finish(settled(runWaves()));
}

StepResult LandingChain::roll(const PuzzleState& state, int die, Direction direction) {
    return finish(play(state, die, direction));
}

StepOutcome LandingChain::play(const PuzzleState& state, int die, Direction direction) {
    setOrigin(state);
    return playFromOrigin(die, direction);
}

void LandingChain::setOrigin(const PuzzleState& state) {
    origin_.dice = state.dice;
    std::copy_n(state.flags.begin(), flagWords_, origin_.flags.begin());
    if (plain_ && lone_ == nullptr) return; // a plain move reads its state only
    originTileCount_ = 0;
    quietDice_ = 0;
    LoneMoveTable::CellMask diceCells = 0;
    bool numbered = lone_ != nullptr; // every die in the table's rectangle
    for (int die = 0; die < diceCount_; ++die) {
        const DieState& d = origin_.dice[static_cast<std::size_t>(die)];
        const int face = orientations_.topFace(d.orientation);
        originFaces_[static_cast<std::size_t>(die)] = face;
        if (numbered) {
            const int number = loneNumbers_[static_cast<std::size_t>(Board::cellOf(d.x, d.z))];
            originNumbers_[static_cast<std::size_t>(die)] = number;
            numbered = number >= 0;
            if (numbered) {
                diceCells |= LoneMoveTable::bit(number);
                loneMoves_[static_cast<std::size_t>(die)] =
                    &lone_->at(die, number, d.orientation, Direction::FORWARD);
            }
        }
        const Board::Cell& at = cells_[Board::cellOf(d.x, d.z)];
        const bool intact = at.tile >= 0 && !(at.crumbleBit >= 0 && origin_.flag(at.crumbleBit));
        if (intact) originTiles_[static_cast<std::size_t>(originTileCount_++)] = at.tile;
        if (isQuiet(die, intact ? &at : nullptr, face)) {
            quietDice_ |= 1U << static_cast<unsigned>(die);
            quietTiles_[static_cast<std::size_t>(die)] = intact ? at.tile : -1;
        }
    }
    stirring_ = numbered ? allDice_ & ~quietDice_ : ~0U;
    if (!numbered) return;
    for (int die = 0; die < diceCount_; ++die) {
        const auto i = static_cast<std::size_t>(die);
        loneOthers_[i] = diceCells & ~LoneMoveTable::bit(originNumbers_[i]);
    }
}

void LandingChain::rememberLoneMoves(LoneMoveTable& table) {
    if (!table.usable()) return;
    table.open();
    lone_ = &table;
    // Every die stands in the table's rectangle: the cells outside it are never numbered.
    loneNumbers_.assign(static_cast<std::size_t>(PADDED_SPAN * PADDED_SPAN), -1);
    for (int z = BOARD_MIN; z <= BOARD_MAX; ++z) {
        for (int x = BOARD_MIN; x <= BOARD_MAX; ++x) {
            loneNumbers_[static_cast<std::size_t>(Board::cellOf(x, z))] =
                static_cast<std::int16_t>(table.numberOf(x, z));
        }
    }
}

// A move the table does not have: played in full, and noted there when its die moved alone.
StepOutcome LandingChain::playWatched(int die, Direction direction) {
    const auto i = static_cast<std::size_t>(die);
    if ((stirring_ & ~(1U << i)) != 0) return playRules(die, direction);
    LoneMoveTable::Move& move = loneMoves_[i][static_cast<std::size_t>(direction) - 1];
    if (move.effect != 0) return playRules(die, direction);
    watching_ = true;
    watched_ = 0;
    goalTests_.clear();
    const StepOutcome outcome = playRules(die, direction);
    watching_ = false;
    if ((watched_ & loneOthers_[i]) == 0) remember(move, die, outcome);
    return outcome;
}

void LandingChain::remember(LoneMoveTable::Move& move, int die, StepOutcome outcome) {
    const int number = originNumbers_[static_cast<std::size_t>(die)];
    LoneMoveTable::Effect effect;
    effect.cells = watched_;
    effect.touched = lone_->flagsOf(watched_ | LoneMoveTable::bit(number));
    effect.before = origin_.flags[0] & effect.touched;
    effect.after = s_.flags[0] & effect.touched;
    const std::uint64_t goals = goalMask_[0] & effect.touched;
    effect.meetsTouchedGoals =
        std::any_of(goalTests_.begin(), goalTests_.end(),
                    [&](std::uint64_t flags) { return (flags & goals) == goals; });
    lone_->remember(move, effect, s_.dice[static_cast<std::size_t>(die)], outcome);
}

inline StepOutcome LandingChain::playFull(int die, Direction direction) {
    // What `begin` and taking the tiles under the dice would give, worked out by `setOrigin`.
    copyIn(origin_);
    currentFace_ = originFaces_;
    motion_.fill(Motion::Resting);
    nextCount_ = 0;
    waveCount_ = 0;
    solved_ = false;
    clearOccupancy();
    for (int i = 0; i < originTileCount_; ++i) occupy(originTiles_[static_cast<std::size_t>(i)]);
    activeDice_ = (allDice_ & ~quietDice_) | (1U << static_cast<unsigned>(die));
    DieState& d = s_.dice[static_cast<std::size_t>(die)];
    d.initialMove = true;
    if (!tryMove(die, direction)) return StepOutcome::Refused;
    leaveTile(die);
    d.direction = valueOf(direction);

    // End of the quarter turn. The level-wide check still sees the face from before the roll.
    d.x = static_cast<std::int8_t>(d.x + stepX(direction));
    d.z = static_cast<std::int8_t>(d.z + stepZ(direction));
    d.orientation = orientations_.rolled(d.orientation, direction);
    if (!rollSlidesAlone(die)) {
        const bool pushed = shootAir(die);
        if (pushed || !rollLandsQuietly(die)) {
            if (!pushed) finishMove();
            currentFace_[static_cast<std::size_t>(die)] = orientations_.topFace(d.orientation);
            checkBelow(die);
        }
    }
    checkGoals();
    return settled(nextCount_ > 0 ? runWaves() : StepOutcome::Rested);
}

// A die other than an Ice die rolled onto a plain, goal or crumbling tile (an Air die's pulse
// having pushed nothing), with every other die quiet: its checks only take the tile and set
// its goal by the face now on top, and a Gear die then turns.
inline bool LandingChain::rollLandsQuietly(int die) {
    const auto i = static_cast<std::size_t>(die);
    if (kinds_[i] == DiceType::Ice || activeDice_ != 1U << i) return false;
    DieState& d = s_.dice[i];
    const Board::Cell& at = cells_[Board::cellOf(d.x, d.z)];
    const TYPE type = at.kind();
    if (at.tile < 0 || (type > TYPE::NORMAL && type != TYPE::DESTROY) ||
        (at.crumbleBit >= 0 && s_.flag(at.crumbleBit)))
        return false;
    const int face = orientations_.topFace(d.orientation);
    currentFace_[i] = face;
    occupy(at.tile);
    const bool match = checkTile(at, face);
    if (kinds_[i] == DiceType::Gear && d.initialMove) {
        if (!match) d.initialMove = false;
        spin(die, true);
    }
    return true;
}

// A rolled Ice die with every other die quiet: where `slidesAlone` takes the end of a slide,
// the roll's own checks come to the same (the face from before the roll, which the first of
// them reads, decides nothing on the tiles it takes), so the roll is played as a slide onto
// the tile.
inline bool LandingChain::rollSlidesAlone(int die) {
    const auto i = static_cast<std::size_t>(die);
    if (kinds_[i] != DiceType::Ice) return false;
    const DieState& d = s_.dice[i];
    nextSlides_[0] = {die, d.x, d.z};
    nextCount_ = 1;
    motion_[i] = Motion::Departed;
    if (slidesAlone()) {
        currentFace_[i] = orientations_.topFace(d.orientation);
        return true;
    }
    nextCount_ = 0;
    motion_[i] = Motion::Resting;
    return false;
}

// What the full chain comes to on a plain board: the die leaves its tile (a goal there is no
// longer met), rolls, and every die's goal is checked against its top face; nothing slides,
// spins or crumbles, and no two dice can meet. At rest every die's goal already holds what
// that check gives, and only the rolled die's face and tile change: its check is the only one
// that can change a flag.
StepOutcome LandingChain::playPlain(const PuzzleState& state, int die, Direction direction) {
    copyIn(state);
    solved_ = false;
    activeDice_ = 1U << static_cast<unsigned>(die);
    DieState& d = s_.dice[static_cast<std::size_t>(die)];
    watchCell(Board::cellOf(d.x, d.z) + Board::cellStep(direction));
    if (direction == Direction::NONE || refuses(s_, die, direction)) {
        d.initialMove = false;
        return StepOutcome::Refused;
    }
    const Board::Cell& left = cells_[Board::cellOf(d.x, d.z)];
    if (left.goalBit >= 0) s_.setFlag(left.goalBit, false);
    d.initialMove = true;
    d.direction = valueOf(direction);
    d.x = static_cast<std::int8_t>(d.x + stepX(direction));
    d.z = static_cast<std::int8_t>(d.z + stepZ(direction));
    d.orientation = orientations_.rolled(d.orientation, direction);
    const Board::Cell& entered = cells_[Board::cellOf(d.x, d.z)];
    if (entered.tile >= 0) checkTile(entered, orientations_.topFace(d.orientation));
    checkGoals();
    return StepOutcome::Rested;
}

StepOutcome LandingChain::settled(StepOutcome outcome) {
    if (outcome != StepOutcome::Rested) return outcome;
    for (unsigned dice = watching_ ? activeDice_ : 0; dice != 0; dice &= dice - 1) {
        const DieState& d = s_.dice[static_cast<std::size_t>(std::countr_zero(dice))];
        watchAt(d.x, d.z);
    }
    for (int a = 1; a < diceCount_; ++a) {
        const DieState& da = s_.dice[static_cast<std::size_t>(a)];
        for (int b = 0; b < a; ++b) {
            const DieState& db = s_.dice[static_cast<std::size_t>(b)];
            if (da.x == db.x && da.z == db.z) return StepOutcome::Collides;
        }
    }
    return outcome;
}

StepResult LandingChain::finish(StepOutcome outcome) {
    return StepResult{outcome, s_, solved_ && outcome != StepOutcome::Refused};
}

StepOutcome LandingChain::runWaves() {
    for (int wave = 0; nextCount_ > 0; ++wave) {
        if (wave > waveLimit_) return StepOutcome::NeverRests;
        if (nextCount_ == 1 && slidesAlone()) continue;
        for (int i = 0; i < nextCount_; ++i)
            waveSlides_[static_cast<std::size_t>(i)] = nextSlides_[static_cast<std::size_t>(i)];
        waveCount_ = nextCount_;
        nextCount_ = 0;
        // The frame resumes routines die by die in the level's order, not in the order the
        // slides began: an air push and the Air die's own slide end in the pushed die's turn.
        for (int i = 1; i < waveCount_; ++i) {
            const Slide slide = waveSlides_[static_cast<std::size_t>(i)];
            int j = i;
            for (; j > 0 && waveSlides_[static_cast<std::size_t>(j - 1)].die > slide.die; --j)
                waveSlides_[static_cast<std::size_t>(j)] =
                    waveSlides_[static_cast<std::size_t>(j - 1)];
            waveSlides_[static_cast<std::size_t>(j)] = slide;
        }
        for (int i = 0; i < waveCount_; ++i) {
            const Slide& slide = waveSlides_[static_cast<std::size_t>(i)];
            DieState& d = s_.dice[static_cast<std::size_t>(slide.die)];
            d.x = static_cast<std::int8_t>(slide.toX);
            d.z = static_cast<std::int8_t>(slide.toZ);
            motion_[static_cast<std::size_t>(slide.die)] = Motion::Arriving;
        }
        // Ten frames have passed: each tile's upward ray has freed cells that dice left.
        keepOnlyRestingOccupancy();
        for (int i = 0; i < waveCount_; ++i) {
            const int die = waveSlides_[static_cast<std::size_t>(i)].die;
            // End of a slide: the face is read, then the level-wide check, then the die's own.
            currentFace_[static_cast<std::size_t>(die)] =
                orientations_.topFace(s_.dice[static_cast<std::size_t>(die)].orientation);
            finishMove();
            checkBelow(die);
            if (motion_[static_cast<std::size_t>(die)] == Motion::Arriving) {
                motion_[static_cast<std::size_t>(die)] = Motion::Resting;
            }
        }
        checkGoals();
    }
    return StepOutcome::Rested;
}

// A lone Ice die sliding on, with every other die quiet. With the cell beyond the tile free,
// whatever the tile, both of its checks send it on in its own direction and leave the tile as
// it was, unoccupied and not completed (a goal it matched is left again at once; a crumbling
// tile crumbles): the die glides. Blocked on a tile that is neither goal nor wind, it stops:
// both checks only clear its direction and `initialMove`, and it takes the tile. Either way the
// goal test sees the same flags as after the last wave. Anything else gets the full wave.
inline bool LandingChain::slidesAlone() {
    const Slide& slide = nextSlides_[0];
    const auto die = static_cast<std::size_t>(slide.die);
    if (activeDice_ != 1U << die || kinds_[die] != DiceType::Ice) return false;
    DieState& d = s_.dice[die];
    const Direction direction = dirOf(d.direction);
    if (direction == Direction::NONE) return false;
    const int cell = Board::cellOf(slide.toX, slide.toZ);
    const Board::Cell& at = cells_[cell];
    if (at.tile < 0 || (at.crumbleBit >= 0 && s_.flag(at.crumbleBit))) return false;
    if (at.goalBit >= 0 && s_.flag(at.goalBit)) return false;
    watchCell(cell + Board::cellStep(direction));
    const Board::Cell& ahead = cells_[cell + Board::cellStep(direction)];
    const bool enterable =
        ahead.kind() != TYPE::BLANK && !(ahead.crumbleBit >= 0 && s_.flag(ahead.crumbleBit));
    // A stale claim on the cell ahead would be cleared by the wave: it is tested again below.
    if (enterable && !isOccupied(ahead.tile)) {
        d.x = static_cast<std::int8_t>(slide.toX);
        d.z = static_cast<std::int8_t>(slide.toZ);
        if (at.kind() == TYPE::DESTROY) s_.setFlag(at.crumbleBit, true);
        nextSlides_[0] = {slide.die, slide.toX + stepX(direction), slide.toZ + stepZ(direction)};
        return true;
    }
    if (at.goalBit >= 0 || isWind(at.kind())) return false;
    if (enterable) {
        keepOnlyRestingOccupancy();
        if (!isOccupied(ahead.tile)) return false;
    }
    d.x = static_cast<std::int8_t>(slide.toX);
    d.z = static_cast<std::int8_t>(slide.toZ);
    d.initialMove = false;
    d.direction = valueOf(Direction::NONE);
    occupy(at.tile);
    motion_[die] = Motion::Resting;
    nextCount_ = 0;
    return true;
}

inline void LandingChain::checkGoals() {
    if (watching_) goalTests_.push_back(s_.flags[0]);
    for (int w = 0; w < flagWords_; ++w) {
        const std::size_t word = static_cast<std::size_t>(w);
        if ((s_.flags[word] & goalMask_[word]) != goalMask_[word]) return;
    }
    // A level without goal tiles stands solved as soon as it is checked.
    solved_ = true;
}

inline void LandingChain::keepOnlyRestingOccupancy() {
    // A tile stays occupied only while a die rests on it; a crumbled tile keeps its die's claim.
    // Quiet dice rest on the tiles they took before the move.
    std::array<int, MAX_DICE> kept; // NOLINT: the first `keptCount` are set
    int keptCount = 0;
    for (unsigned dice = activeDice_; dice != 0; dice &= dice - 1) {
        const int die = std::countr_zero(dice);
        if (motion_[static_cast<std::size_t>(die)] != Motion::Resting) continue;
        const DieState& d = s_.dice[static_cast<std::size_t>(die)];
        const int tile = cells_[Board::cellOf(d.x, d.z)].tile;
        if (tile >= 0 && isOccupied(tile)) kept[static_cast<std::size_t>(keptCount++)] = tile;
    }
    clearOccupancy();
    for (int i = 0; i < keptCount; ++i) occupy(kept[static_cast<std::size_t>(i)]);
    for (unsigned dice = quietDice_ & ~activeDice_; dice != 0; dice &= dice - 1) {
        const int tile = quietTiles_[static_cast<std::size_t>(std::countr_zero(dice))];
        if (tile >= 0) occupy(tile);
    }
}

inline bool LandingChain::checkTile(const Board::Cell& cell, int face) {
    const bool match = cell.type == face;
    if (cell.goalBit >= 0) s_.setFlag(cell.goalBit, match);
    return match;
}

inline bool LandingChain::tryMove(int die, Direction direction) {
    DieState& d = s_.dice[static_cast<std::size_t>(die)];
    // A die with no direction has nowhere to go, even before it has taken its own tile.
    if (direction == Direction::NONE) {
        d.initialMove = false;
        return false;
    }
    watchCell(Board::cellOf(d.x, d.z) + Board::cellStep(direction));
    const Board::Cell& ahead = cells_[Board::cellOf(d.x, d.z) + Board::cellStep(direction)];
    // No tile at all is a blank cell too.
    const bool open = ahead.kind() != TYPE::BLANK &&
                      !(ahead.crumbleBit >= 0 && s_.flag(ahead.crumbleBit)) &&
                      !isOccupied(ahead.tile);
    if (!open) d.initialMove = false;
    return open;
}

bool LandingChain::checkForStone(int die, Direction direction) {
    // The ray reaches 3 units: a die whose near face is within that, up to three cells on.
    const DieState& d = s_.dice[static_cast<std::size_t>(die)];
    for (int distance = 1; distance <= 3; ++distance) {
        const int x = d.x + distance * stepX(direction);
        const int z = d.z + distance * stepZ(direction);
        watchAt(x, z);
        for (int other = 0; other < diceCount_; ++other) {
            const DieState& o = s_.dice[static_cast<std::size_t>(other)];
            if (other != die && o.x == x && o.z == z) return true;
        }
    }
    return false;
}

inline void LandingChain::slideCube(int die, Direction direction, bool insideOwnCheck) {
    DieState& d = s_.dice[static_cast<std::size_t>(die)];
    if (tryMove(die, direction)) {
        leaveTile(die);
        // A die already sliding this wave was snapped back by a later check and started the
        // same slide again; the two run in lockstep to one cell, so one is kept.
        if (motion_[static_cast<std::size_t>(die)] == Motion::Departed) return;
        motion_[static_cast<std::size_t>(die)] = Motion::Departed;
        activeDice_ |= 1U << static_cast<unsigned>(die);
        nextSlides_[static_cast<std::size_t>(nextCount_++)] = {die, d.x + stepX(direction),
                                                               d.z + stepZ(direction)};
        return;
    }
    // Only the die's own landing check has `thisIsMoving` set when it pushes.
    if (kinds_[static_cast<std::size_t>(die)] == DiceType::Gear && insideOwnCheck) spin(die, true);
    d.direction = valueOf(Direction::NONE);
}

inline void LandingChain::leaveTile(int die) {
    const Board::Cell* under = cellUnder(die);
    if (under == nullptr) return;
    release(under->tile);
    if (kinds_[static_cast<std::size_t>(die)] == DiceType::Fire || under->kind() == TYPE::DESTROY) {
        // A crumbled goal keeps its `didComplete`: the goal test still counts it.
        s_.setFlag(under->crumbleBit, true);
        return;
    }
    if (under->goalBit >= 0) s_.setFlag(under->goalBit, false);
}

void LandingChain::spin(int die, bool clockwise) {
    // The spin ends a second later with `CurrentDirection` zero; nothing reads the die's
    // direction while it turns in place, so both are applied now.
    DieState& d = s_.dice[static_cast<std::size_t>(die)];
    d.orientation = orientations_.spun(d.orientation, clockwise);
    d.direction = valueOf(Direction::NONE);
}

bool LandingChain::shootAir(int die) {
    if (kinds_[static_cast<std::size_t>(die)] != DiceType::Air) return false;
    const DieState& d = s_.dice[static_cast<std::size_t>(die)];
    const Direction direction = dirOf(d.direction);
    // The pulse's ray has no length limit; the first die in line takes it.
    const int dx = stepX(direction);
    const int dz = stepZ(direction);
    int nearest = -1;
    int nearestDistance = BOARD_SPAN + 1;
    if (watching_) {
        for (int distance = 1; distance <= BOARD_SPAN; ++distance)
            watchAt(d.x + distance * dx, d.z + distance * dz);
    }
    for (int other = 0; other < diceCount_; ++other) {
        const DieState& o = s_.dice[static_cast<std::size_t>(other)];
        const int distance = (o.x - d.x) * dx + (o.z - d.z) * dz;
        const bool inLine = dx != 0 ? o.z == d.z : o.x == d.x;
        if (other != die && inLine && distance > 0 && distance < nearestDistance) {
            nearest = other;
            nearestDistance = distance;
        }
    }
    if (nearest < 0) return false;
    // A blocked push still clears the die's `initialMove`.
    activeDice_ |= 1U << static_cast<unsigned>(nearest);
    if (kinds_[static_cast<std::size_t>(nearest)] == DiceType::Stone || !tryMove(nearest, direction))
        return false;
    slideCube(nearest, direction, false);
    return true;
}

inline void LandingChain::finishMove() {
    // A quiet die's check would only confirm its own goal: it is passed over.
    for (unsigned dice = activeDice_; dice != 0; dice &= dice - 1)
        checkBelowOnUpdate(std::countr_zero(dice));
}

bool LandingChain::isQuiet(int die, const Board::Cell* under, int face) const {
    if (under == nullptr) return true; // no tile: its checks return at once
    const bool match = under->type == face;
    // A goal that does not hold what its die shows is put right by the die's next check.
    if (under->goalBit >= 0 && origin_.flag(under->goalBit) != match) return false;
    if (match) return true;
    const DiceType kind = kinds_[static_cast<std::size_t>(die)];
    const DieState& d = origin_.dice[static_cast<std::size_t>(die)];
    if (kind != DiceType::Stone && isWind(under->kind())) return false;
    return !(kind == DiceType::Ice && dirOf(d.direction) != Direction::NONE);
}

inline void LandingChain::checkBelowOnUpdate(int die) {
    const Board::Cell* under = cellUnder(die);
    if (under == nullptr) return;
    if (checkTile(*under, currentFace_[static_cast<std::size_t>(die)])) return;
    const DiceType kind = kinds_[static_cast<std::size_t>(die)];
    DieState& d = s_.dice[static_cast<std::size_t>(die)];
    const TYPE type = under->kind();
    if (kind != DiceType::Stone && isWind(type)) {
        if (kind == DiceType::Ice && tryMove(die, dirOf(d.direction))) {
            slideCube(die, dirOf(d.direction), false);
            return;
        }
        if (checkForStone(die, opposite(pushOf(type)))) return;
        d.direction = valueOf(pushOf(type));
        slideCube(die, pushOf(type), false);
        return;
    }
    if (kind == DiceType::Ice && dirOf(d.direction) != Direction::NONE) {
        slideCube(die, dirOf(d.direction), false);
    }
}

inline void LandingChain::checkBelow(int die) {
    const Board::Cell* under = cellUnder(die);
    if (under == nullptr) return;
    occupy(under->tile);
    DieState& d = s_.dice[static_cast<std::size_t>(die)];
    const int face = orientations_.topFace(d.orientation);
    currentFace_[static_cast<std::size_t>(die)] = face;
    const DiceType kind = kinds_[static_cast<std::size_t>(die)];
    const TYPE type = under->kind();

    if (checkTile(*under, face)) {
        if (kind == DiceType::Ice && tryMove(die, dirOf(d.direction))) {
            slideCube(die, dirOf(d.direction), true);
            return;
        }
        if (kind == DiceType::Gear && d.initialMove) spin(die, true);
        return;
    }
    if (kind != DiceType::Stone && (kind == DiceType::Ice || type == TYPE::ICE)) {
        if (d.initialMove) slideCube(die, dirOf(d.direction), true);
        return;
    }
    if (isGearTile(type)) {
        if (d.initialMove) spin(die, type == TYPE::GEARCLOCKWISE);
        return;
    }
    if (kind != DiceType::Stone && (isWind(type) || isArrowIce(type))) {
        // Arrow-ice lets a die go on in its own direction while it can; wind never does here
        // (an Ice die, which wind would let go on, has already taken its ice move).
        if (isArrowIce(type) && tryMove(die, dirOf(d.direction))) {
            slideCube(die, dirOf(d.direction), true);
            return;
        }
        if (checkForStone(die, opposite(pushOf(type)))) return;
        d.direction = valueOf(pushOf(type));
        slideCube(die, pushOf(type), true);
        return;
    }
    // A crumbling tile only reports the landing; a Gear die then spins as on any plain tile.
    if (kind == DiceType::Gear && d.initialMove) {
        d.initialMove = false;
        spin(die, true);
    }
}

} // namespace pebblix
