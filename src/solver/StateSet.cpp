// Linear probing over a power-of-two table kept at most half or three quarters full.
#include "solver/StateSet.h"

#include <algorithm>
#include <array>

namespace pebblix {

// Keeps packed keys in insertion order and finds them through a table of 32-bit slots, each
// joining a hash tag to the state's number plus one. The table starts with 1024 slots, so a home
// slot is the hash's top 10 bits, and each doubling in grow() takes one bit more.
StateSet::StateSet(int keyBits)
    : keyWords_(static_cast<std::size_t>(std::max((keyBits + 63) / 64, 1))),
      fullQuarters_(keyWords_ == 1 ? 2 : 3), shift_(64 - 10),
      keys_(std::max(keyBits, 1)), slots_(std::size_t{1} << 10U, EMPTY) {}

std::uint64_t StateSet::hashWords(const std::uint64_t* key) const {
    std::uint64_t h = 0x9E3779B97F4A7C15ULL;
    for (std::size_t i = 0; i < keyWords_; ++i) {
        h ^= key[i] + 0x9E3779B97F4A7C15ULL + (h << 6U) + (h >> 2U);
        h *= 0xFF51AFD7ED558CCDULL;
    }
    h ^= h >> 33U;
    h *= 0xC4CEB9FE1A85EC53ULL;
    return h ^ (h >> 33U);
}

std::uint32_t StateSet::add(const std::uint64_t* key, std::size_t slot, std::uint32_t tag) {
    // Read before the append, so the first state is number 0 and its slot holds 1, which stays
    // distinct from EMPTY.
    const auto added = static_cast<std::uint32_t>(size());
    keys_.append(key);
    slots_[slot] = tag | (added + 1);
    return added;
}

// Compares no keys, since the stored states are already distinct. The probe ends only because the
// table keeps an empty slot.
void StateSet::place(std::uint32_t index, std::uint64_t h) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = slotOf(h);
    while (slots_[slot] != EMPTY) slot = (slot + 1) & mask;
    slots_[slot] = tagOf(h) | (index + 1);
}

void StateSet::grow() {
    slots_.assign(slots_.size() * 2, EMPTY);
    // Must change together with the table's size: 2048 slots need a shift of 53, not 54, or the
    // upper half would never be a home slot.
    --shift_;
    // Keys are hashed a batch ahead of their placing, so the slots' fetches overlap.
    constexpr std::size_t AHEAD = 16;
    std::array<std::uint64_t, AHEAD> hashes{};
    std::vector<std::uint64_t> stored(keyWords_);
    const std::size_t count = size();
    // Runs AHEAD rounds past the last key to place those still waiting. With 3 states, rounds 16
    // to 18 place states 0 to 2.
    for (std::size_t index = 0; index < count + AHEAD; ++index) {
        if (index >= AHEAD) {
            place(static_cast<std::uint32_t>(index - AHEAD), hashes[index % AHEAD]);
        }
        if (index < count) {
            key(static_cast<std::uint32_t>(index), stored.data());
            hashes[index % AHEAD] = hash(stored.data());
            prefetchSlot(hashes[index % AHEAD]);
        }
    }
}

} // namespace pebblix
