// Fields laid end to end in a little-endian bit string; a field may cross into the next word.
#include "solver/StateCodec.h"

#include <algorithm>
#include <bit>

namespace pebblix {

namespace {

constexpr int ORIENTATION_BITS = 5; // 24 orientations
constexpr int DIRECTION_BITS = 3;   // none and the four roll directions

int bitsFor(int values) { return values <= 1 ? 0 : std::bit_width(static_cast<unsigned>(values - 1)); }

std::uint64_t low(int width) { return width >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1; }

inline void put(std::uint64_t* key, int& at, std::uint64_t value, int width) {
    if (width == 0) return;
    const int word = at >> 6;
    const int shift = at & 63;
    key[word] |= value << shift;
    if (shift + width > 64) key[word + 1] |= value >> (64 - shift);
    at += width;
}

inline std::uint64_t take(const std::uint64_t* key, int& at, int width) {
    if (width == 0) return 0;
    const int word = at >> 6;
    const int shift = at & 63;
    std::uint64_t value = key[word] >> shift;
    if (shift + width > 64) value |= key[word + 1] << (64 - shift);
    at += width;
    return value & low(width);
}

// Sorts a few dice's fields, smallest first.
inline void sortFields(std::uint64_t* fields, int count) {
    for (int i = 1; i < count; ++i) {
        const std::uint64_t field = fields[i];
        int j = i;
        for (; j > 0 && fields[j - 1] > field; --j) fields[j] = fields[j - 1];
        fields[j] = field;
    }
}

} // namespace

StateCodec::StateCodec(const Board& board, const StateCanonicalizer& canonicalizer,
                       const PuzzleState& from)
    : diceCount_(board.diceCount()), flagBits_(board.flagBits()),
      groups_(canonicalizer.groups()) {
    const Board::Span span = board.span(from);
    minX_ = span.minX;
    minZ_ = span.minZ;
    width_ = span.width;
    cellBits_ = bitsFor(span.width * span.depth);
    for (int z = minZ_; z < minZ_ + span.depth; ++z)
        for (int x = minX_; x < minX_ + span.width; ++x)
            cells_.push_back({static_cast<std::int8_t>(x), static_cast<std::int8_t>(z)});

    keyBits_ = flagBits_;
    for (int die = 0; die < diceCount_; ++die) {
        const auto d = static_cast<std::size_t>(die);
        direction_[d] = canonicalizer.keepsDirection(die);
        initialMove_[d] = canonicalizer.keepsInitialMove(die);
        dieBits_[d] = cellBits_ + ORIENTATION_BITS + (direction_[d] ? DIRECTION_BITS : 0) +
                      (initialMove_[d] ? 1 : 0);
        // From the low end: `initialMove`, direction, orientation, cell.
        initialMoveMask_[d] = initialMove_[d] ? 1 : 0;
        directionMask_[d] = direction_[d] ? (1U << DIRECTION_BITS) - 1 : 0;
        directionShift_[d] = initialMove_[d] ? 1 : 0;
        orientationShift_[d] =
            static_cast<std::uint8_t>(directionShift_[d] + (direction_[d] ? DIRECTION_BITS : 0));
        cellShift_[d] = static_cast<std::uint8_t>(orientationShift_[d] + ORIENTATION_BITS);
        slotShift_[d] = static_cast<std::uint8_t>(std::min(keyBits_ - flagBits_, 127));
        keyBits_ += dieBits_[d];
    }
    cellBase_ = minZ_ * width_ + minX_;
    allDiceSwap_ = groups_.size() == 1 && groups_[0].size == diceCount_;
    keyWords_ = std::max(1, (keyBits_ + 63) / 64);
    wide_ = keyWords_ <= 2 && flagBits_ <= 64;
    if (wide_ && flagBits_ > 0) {
        flagMask_ = low(flagBits_);
        flagShift_ = keyBits_ - flagBits_;
        flagsInKey_ = static_cast<Wide>(flagMask_) << flagShift_;
        flagsPlace_ = placeOf(flagShift_, flagMask_);
    }
    for (int die = 0; die < diceCount_; ++die)
        dieMask_[static_cast<std::size_t>(die)] = low(dieBits_[static_cast<std::size_t>(die)]);
    if (wide_) {
        for (int die = 0; die < diceCount_; ++die) {
            const auto d = static_cast<std::size_t>(die);
            slotInKey_[d] = static_cast<Wide>(dieMask_[d]) << slotShift_[d];
            slotPlace_[d] = placeOf(slotShift_[d], dieMask_[d]);
        }
    }
}

std::array<std::uint64_t, MAX_DICE> StateCodec::fieldsOf(const PuzzleState& state) const {
    std::array<std::uint64_t, MAX_DICE> fields; // NOLINT: the first `diceCount_` are set
    for (int die = 0; die < diceCount_; ++die) {
        const auto i = static_cast<std::size_t>(die);
        fields[i] = dieField(state.dice[i], i);
    }
    return fields;
}

void StateCodec::pack(const PuzzleState& state, std::uint64_t* key) const {
    assemble(fieldsOf(state), state, key);
}

inline void StateCodec::assemble(const std::array<std::uint64_t, MAX_DICE>& fields,
                          const PuzzleState& state, std::uint64_t* key) const {
    if (keyWords_ == 1) { // most boards: the whole key in one register
        std::uint64_t word = 0;
        for (int slot = 0; slot < diceCount_; ++slot) {
            const auto i = static_cast<std::size_t>(slot);
            word |= fields[i] << slotShift_[i];
        }
        if (flagBits_ > 0) word |= (state.flags[0] & low(flagBits_)) << (keyBits_ - flagBits_);
        key[0] = word;
        return;
    }
    std::fill_n(key, keyWords_, 0);
    int at = 0;
    for (int slot = 0; slot < diceCount_; ++slot) {
        const auto i = static_cast<std::size_t>(slot);
        put(key, at, fields[i], dieBits_[i]);
    }
    for (int bit = 0; bit < flagBits_; bit += 64)
        put(key, at, state.flags[static_cast<std::size_t>(bit / 64)] & low(flagBits_ - bit),
            std::min(64, flagBits_ - bit));
}

void StateCodec::packSorted(const PuzzleState& state, std::uint64_t* key) const {
    std::array<std::uint64_t, MAX_DICE> fields = fieldsOf(state);
    // A field's value orders dice by cell (z, then x), orientation, direction and
    // `initialMove`, as the canonicalizer does; dice of a group share their kept fields, so
    // sorting a group's fields puts its dice in their canonical slots.
    if (allDiceSwap_) { // one group of every die: the fields are sorted where they are
        sortFields(fields.data(), diceCount_);
        assemble(fields, state, key);
        return;
    }
    for (const StateCanonicalizer::Group& group : groups_) {
        std::array<std::uint64_t, MAX_DICE> sorted; // NOLINT: the first `group.size` are set
        for (int i = 0; i < group.size; ++i)
            sorted[static_cast<std::size_t>(i)] =
                fields[static_cast<std::size_t>(group.members[static_cast<std::size_t>(i)])];
        sortFields(sorted.data(), group.size);
        for (int i = 0; i < group.size; ++i)
            fields[static_cast<std::size_t>(group.members[static_cast<std::size_t>(i)])] =
                sorted[static_cast<std::size_t>(i)];
    }
    assemble(fields, state, key);
}

// Every die swaps with every other and only `moved` changed: the origin's fields are in order
// already, so the moved die's new field only has to be put where it sorts among the others.
// Dice of one group keep the same fields, so every slot has the same width.
void StateCodec::packOneMoved(const PuzzleState& state, int moved, std::uint64_t originKey,
                              std::uint64_t* key) const {
    std::array<std::uint64_t, MAX_DICE> fields; // NOLINT: the first `diceCount_` are set
    const std::uint64_t field = dieField(state.dice[static_cast<std::size_t>(moved)],
                                         static_cast<std::size_t>(moved));
    int count = 0;
    for (int slot = 0; slot < diceCount_; ++slot) {
        if (slot == moved) continue;
        const auto i = static_cast<std::size_t>(slot);
        fields[static_cast<std::size_t>(count++)] = (originKey >> slotShift_[i]) & dieMask_[i];
    }
    int at = count;
    for (; at > 0 && fields[static_cast<std::size_t>(at - 1)] > field; --at)
        fields[static_cast<std::size_t>(at)] = fields[static_cast<std::size_t>(at - 1)];
    fields[static_cast<std::size_t>(at)] = field;
    std::uint64_t word = (state.flags[0] & flagMask_) << flagShift_;
    for (int slot = 0; slot < diceCount_; ++slot) {
        const auto i = static_cast<std::size_t>(slot);
        word |= fields[i] << slotShift_[i];
    }
    key[0] = word;
}

void StateCodec::unpackDie(std::uint64_t field, std::size_t slot, DieState& d) const {
    const Cell cell = cells_[static_cast<std::size_t>((field >> cellShift_[slot]) & low(cellBits_))];
    d.x = cell.x;
    d.z = cell.z;
    d.orientation =
        static_cast<std::uint8_t>((field >> orientationShift_[slot]) & low(ORIENTATION_BITS));
    d.direction = static_cast<std::uint8_t>((field >> directionShift_[slot]) & directionMask_[slot]);
    d.initialMove = (field & initialMoveMask_[slot]) != 0;
}

PuzzleState StateCodec::unpack(const std::uint64_t* key) const {
    PuzzleState state;
    if (wide_) {
        Wide word = key[0];
        if (keyWords_ == 2) word |= static_cast<Wide>(key[1]) << 64U;
        for (int die = 0; die < diceCount_; ++die) {
            const auto i = static_cast<std::size_t>(die);
            unpackDie(static_cast<std::uint64_t>(word >> slotShift_[i]) & dieMask_[i], i,
                      state.dice[i]);
        }
        if (flagBits_ > 0) state.flags[0] = static_cast<std::uint64_t>(word >> flagShift_) & flagMask_;
        return state;
    }
    int at = 0;
    for (int die = 0; die < diceCount_; ++die) {
        const auto i = static_cast<std::size_t>(die);
        unpackDie(take(key, at, dieBits_[i]), i, state.dice[i]);
    }
    for (int bit = 0; bit < flagBits_; bit += 64)
        state.flags[static_cast<std::size_t>(bit / 64)] = take(key, at, std::min(64, flagBits_ - bit));
    return state;
}

} // namespace pebblix
