// Linear probing over a power-of-two table kept at most half full.
#include "solver/StateSet.h"

#include <algorithm>

namespace pebblix {

StateSet::StateSet(int keyWords)
    : keyWords_(static_cast<std::size_t>(std::max(keyWords, 1))), slots_(1024, EMPTY) {}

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
    return std::equal(key, key + keyWords_, this->key(index));
}

std::pair<std::uint32_t, bool> StateSet::insert(const std::uint64_t* key) {
    if ((count_ + 1) * 2 > slots_.size()) grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash(key) & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t index = slots_[slot];
        if (index == EMPTY) {
            const auto added = static_cast<std::uint32_t>(count_++);
            keys_.insert(keys_.end(), key, key + keyWords_);
            slots_[slot] = added;
            return {added, true};
        }
        if (equal(index, key)) return {index, false};
    }
}

void StateSet::grow() {
    std::vector<std::uint32_t> bigger(slots_.size() * 2, EMPTY);
    const std::size_t mask = bigger.size() - 1;
    for (std::uint32_t index = 0; index < count_; ++index) {
        std::size_t slot = hash(key(index)) & mask;
        while (bigger[slot] != EMPTY) slot = (slot + 1) & mask;
        bigger[slot] = index;
    }
    slots_ = std::move(bigger);
}

} // namespace pebblix
