// Decides per board which die fields can still matter, and sorts interchangeable dice.
#include "solver/StateCanonicalizer.h"

namespace pebblix {

namespace {

bool isWind(TYPE type) { return type >= TYPE::WINDUP && type <= TYPE::WINDRIGHT; }
bool isArrowIce(TYPE type) { return type >= TYPE::ICE_UP && type <= TYPE::ICE_RIGHT; }
bool isGearTile(TYPE type) { return type == TYPE::GEARCLOCKWISE || type == TYPE::GEARCOUNTER; }

// The order dice of one kind are sorted in: every field a state keeps, cell first.
std::uint32_t sortKey(const DieState& d, bool direction, bool initialMove) {
    return (static_cast<std::uint32_t>(d.z - BOARD_MIN) << 24U) |
           (static_cast<std::uint32_t>(d.x - BOARD_MIN) << 16U) |
           (static_cast<std::uint32_t>(d.orientation) << 8U) |
           (direction ? static_cast<std::uint32_t>(d.direction) << 1U : 0U) |
           (initialMove && d.initialMove ? 1U : 0U);
}

} // namespace

StateCanonicalizer::StateCanonicalizer(const Board& board, bool enabled)
    : diceCount_(board.diceCount()) {
    for (int die = 0; die < diceCount_; ++die) {
        keepDirection_[static_cast<std::size_t>(die)] = true;
        keepInitialMove_[static_cast<std::size_t>(die)] = true;
        groupOf_[static_cast<std::size_t>(die)] = die;
    }
    if (!enabled) return;

    bool wind = false;
    bool ice = false; // plain ice, which reads `initialMove` and the direction
    bool arrowIce = false;
    bool gears = false;
    for (int tile = 0; tile < board.tileCount(); ++tile) {
        const TYPE type = board.type(tile);
        wind = wind || isWind(type);
        ice = ice || type == TYPE::ICE;
        arrowIce = arrowIce || isArrowIce(type);
        gears = gears || isGearTile(type);
    }
    int airDice = 0;
    bool iceDice = false;
    for (int die = 0; die < diceCount_; ++die) {
        airDice += board.kind(die) == DiceType::Air ? 1 : 0;
        iceDice = iceDice || board.kind(die) == DiceType::Ice;
    }
    for (int die = 0; die < diceCount_; ++die) {
        const DiceType kind = board.kind(die);
        // An Air die is pushed only by another Air die.
        const bool airPushed = kind != DiceType::Stone && airDice > (kind == DiceType::Air ? 1 : 0);
        const bool movesUnrolled =
            kind == DiceType::Ice || (kind != DiceType::Stone && wind) || airPushed;
        const bool landingReadsInitialMove =
            ice || gears || kind == DiceType::Ice || kind == DiceType::Gear;
        keepInitialMove_[static_cast<std::size_t>(die)] = movesUnrolled && landingReadsInitialMove;
        keepDirection_[static_cast<std::size_t>(die)] =
            kind == DiceType::Ice || (airPushed && (ice || arrowIce));
    }
    // With several dice sliding at once their slides end in file order too: an Air die that
    // pushes another and then slides on itself.
    swapDice_ = !wind && !iceDice && !(airDice > 0 && (ice || arrowIce));
    if (swapDice_) {
        for (int die = 0; die < diceCount_; ++die) {
            // The group is named after its first die in file order.
            int first = die;
            for (int other = 0; other < die; ++other) {
                if (board.kind(other) == board.kind(die)) {
                    first = other;
                    break;
                }
            }
            groupOf_[static_cast<std::size_t>(die)] = first;
        }
        for (int first = 0; first < diceCount_; ++first) {
            if (groupOf_[static_cast<std::size_t>(first)] != first) continue;
            Group group;
            for (int die = first; die < diceCount_; ++die)
                if (groupOf_[static_cast<std::size_t>(die)] == first)
                    group.members[static_cast<std::size_t>(group.size++)] = die;
            if (group.size > 1) groups_.push_back(group);
        }
    }
}

void StateCanonicalizer::clear(PuzzleState& state) const {
    for (int die = 0; die < diceCount_; ++die) {
        DieState& d = state.dice[static_cast<std::size_t>(die)];
        if (!keepDirection_[static_cast<std::size_t>(die)]) d.direction = 0;
        if (!keepInitialMove_[static_cast<std::size_t>(die)]) d.initialMove = false;
    }
}

std::array<int, MAX_DICE> StateCanonicalizer::slotsOf(const PuzzleState& state) const {
    std::array<int, MAX_DICE> slots = {0, 1, 2, 3, 4, 5, 6, 7};
    // Each group's slots are its file numbers in order; its dice fill them sorted. The search
    // asks this for every state it meets, so nothing is filled that is not read.
    for (const Group& group : groups_) {
        std::array<std::uint32_t, MAX_DICE> keys; // NOLINT: the first `group.size` are set
        std::array<int, MAX_DICE> sorted = group.members;
        for (int i = 0; i < group.size; ++i) {
            const auto die = static_cast<std::size_t>(group.members[static_cast<std::size_t>(i)]);
            const DieState& d = state.dice[die];
            keys[static_cast<std::size_t>(i)] =
                sortKey(d, keepDirection_[die], keepInitialMove_[die]);
        }
        // At most eight dice: an insertion sort, keys and dice together.
        for (int i = 1; i < group.size; ++i) {
            const std::uint32_t key = keys[static_cast<std::size_t>(i)];
            const int die = sorted[static_cast<std::size_t>(i)];
            int j = i;
            for (; j > 0 && keys[static_cast<std::size_t>(j - 1)] > key; --j) {
                keys[static_cast<std::size_t>(j)] = keys[static_cast<std::size_t>(j - 1)];
                sorted[static_cast<std::size_t>(j)] = sorted[static_cast<std::size_t>(j - 1)];
            }
            keys[static_cast<std::size_t>(j)] = key;
            sorted[static_cast<std::size_t>(j)] = die;
        }
        for (int i = 0; i < group.size; ++i)
            slots[static_cast<std::size_t>(group.members[static_cast<std::size_t>(i)])] =
                sorted[static_cast<std::size_t>(i)];
    }
    return slots;
}

void StateCanonicalizer::apply(PuzzleState& state) const {
    clear(state);
    if (!swapDice_) return;
    const std::array<int, MAX_DICE> slots = slotsOf(state);
    const std::array<DieState, MAX_DICE> dice = state.dice;
    for (int slot = 0; slot < diceCount_; ++slot) {
        state.dice[static_cast<std::size_t>(slot)] =
            dice[static_cast<std::size_t>(slots[static_cast<std::size_t>(slot)])];
    }
}

} // namespace pebblix
