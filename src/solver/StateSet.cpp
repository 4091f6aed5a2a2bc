// Linear probing over a power-of-two table kept at most half full.
#include "solver/StateSet.h"

#include <algorithm>

namespace pebblix {

StateSet::StateSet(int keyWords)
    : keyWords_(static_cast<std::size_t>(std::max(keyWords, 1))), shift_(64 - 10),
      slots_(std::size_t{1} << 10U, EMPTY) {}

std::uint64_t StateSet::hash(const std::uint64_t* key) const {
    std::uint64_t h = 0x9E3779B97F4A7C15ULL;
    for (std::size_t i = 0; i < keyWords_; ++i) {
        h ^= key[i] + 0x9E3779B97F4A7C15ULL + (h << 6U) + (h >> 2U);
        h *= 0xFF51AFD7ED558CCDULL;
    }
    h ^= h >> 33U;
    h *= 0xC4CEB9FE1A85EC53ULL;
    return h ^ (h >> 33U);
}

bool StateSet::equal(std::uint32_t index, const std::uint64_t* key) const {
    const std::uint64_t* stored = this->key(index);
    for (std::size_t i = 0; i < keyWords_; ++i) {
        if (stored[i] != key[i]) return false;
    }
    return true;
}

std::pair<std::uint32_t, bool> StateSet::insert(const std::uint64_t* key, std::uint64_t h) {
    if ((count_ + 1) * 2 > slots_.size()) grow();
    const std::size_t mask = slots_.size() - 1;
    const std::uint64_t tag = h & TAG_MASK;
    for (std::size_t slot = slotOf(h);; slot = (slot + 1) & mask) {
        const std::uint64_t entry = slots_[slot];
        if (entry == EMPTY) {
            const auto added = static_cast<std::uint32_t>(count_++);
            keys_.insert(keys_.end(), key, key + keyWords_);
            slots_[slot] = tag | added;
            return {added, true};
        }
        const auto index = static_cast<std::uint32_t>(entry);
        if ((entry & TAG_MASK) == tag && equal(index, key)) return {index, false};
    }
}

void StateSet::grow() {
    Words bigger(slots_.size() * 2, EMPTY);
    const std::size_t mask = bigger.size() - 1;
    // Past 2^32 slots the tag no longer holds the whole home position; the 32-bit state
    // numbers end well before that.
    --shift_;
    for (const std::uint64_t entry : slots_) {
        if (entry == EMPTY) continue;
        std::size_t slot = slotOf(entry & TAG_MASK);
        while (bigger[slot] != EMPTY) slot = (slot + 1) & mask;
        bigger[slot] = entry;
    }
    slots_ = std::move(bigger);
}

} // namespace pebblix
