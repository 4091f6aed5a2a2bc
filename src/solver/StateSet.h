// An open-addressing set of packed states that numbers each state by insertion order.
#pragma once

#include "solver/HugePageAllocator.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace pebblix {

class StateSet {
public:
    explicit StateSet(int keyWords);
    static constexpr std::uint32_t NONE = 0xFFFFFFFFU;

    std::uint64_t hash(const std::uint64_t* key) const;
    // The number of the key, and whether this call added it; `hash` is `hash(key)`.
    std::pair<std::uint32_t, bool> insert(const std::uint64_t* key, std::uint64_t hash);
    std::pair<std::uint32_t, bool> insert(const std::uint64_t* key) {
        return insert(key, hash(key));
    }
    // The search hashes a state's successors together and asks for their slots early, so the
    // memory waits overlap instead of coming one after another.
    void prefetchSlot(std::uint64_t hash) const {
        __builtin_prefetch(slots_.data() + slotOf(hash));
    }
    // The state whose hash tag sits in the key's first slot, likely the key itself; NONE when
    // that slot holds something else. Only a hint: the table may change before the insert.
    std::uint32_t likelyIndex(std::uint64_t hash) const {
        const std::uint64_t entry = slots_[slotOf(hash)];
        return entry != EMPTY && (entry & TAG_MASK) == (hash & TAG_MASK)
                   ? static_cast<std::uint32_t>(entry)
                   : NONE;
    }
    void prefetchKey(std::uint32_t index) const { __builtin_prefetch(key(index)); }
    const std::uint64_t* key(std::uint32_t index) const {
        return keys_.data() + static_cast<std::size_t>(index) * keyWords_;
    }
    std::size_t size() const { return count_; }

private:
    // A slot holds the state's number in the low half and its hash's top bits in the high
    // half, so most probes never touch the keys themselves. The home slot is taken from those
    // same top bits, so growing the table never reads a key again.
    static constexpr std::uint64_t EMPTY = ~std::uint64_t{0};
    static constexpr std::uint64_t TAG_MASK = 0xFFFFFFFF00000000ULL;
    std::size_t slotOf(std::uint64_t hash) const {
        return static_cast<std::size_t>(hash >> shift_);
    }
    std::size_t keyWords_;
    int shift_;
    using Words = std::vector<std::uint64_t, HugePageAllocator<std::uint64_t>>;
    Words keys_;
    Words slots_;
    std::size_t count_ = 0;

    bool equal(std::uint32_t index, const std::uint64_t* key) const;
    void grow();
};

} // namespace pebblix
