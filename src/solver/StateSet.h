// An open-addressing set of packed states that numbers each state by insertion order.
#pragma once

#include "solver/HugePageAllocator.h"
#include "solver/PackedKeys.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace pebblix {

class StateSet {
public:
    // Keys of `keyBits` bits, handed over as whole words with the bits past them zero.
    explicit StateSet(int keyBits);
    static constexpr std::uint32_t NONE = 0xFFFFFFFFU;
    // State numbers share a slot's 32 bits with a few bits of the hash.
    static constexpr std::size_t MAX_STATES = (std::size_t{1} << 27U) - 1;

    std::uint64_t hash(const std::uint64_t* key) const {
        if (keyWords_ != 1) return hashWords(key);
        // Most boards' keys are one word: one round of mixing, inline in the search's loop.
        std::uint64_t h = key[0] ^ 0x9E3779B97F4A7C15ULL;
        h ^= h >> 33U;
        h *= 0xFF51AFD7ED558CCDULL;
        h ^= h >> 33U;
        h *= 0xC4CEB9FE1A85EC53ULL;
        return h ^ (h >> 33U);
    }
    // The number of the key, and whether this call added it; `hash` is `hash(key)`. The caller
    // keeps the count below MAX_STATES.
    std::pair<std::uint32_t, bool> insert(const std::uint64_t* key, std::uint64_t hash) {
        if ((size() + 1) * 4 > slots_.size() * fullQuarters_) grow();
        const std::size_t mask = slots_.size() - 1;
        const std::uint32_t tag = tagOf(hash);
        for (std::size_t slot = slotOf(hash);; slot = (slot + 1) & mask) {
            const std::uint32_t entry = slots_[slot];
            if (entry == EMPTY) return {add(key, slot, tag), true};
            const std::uint32_t index = (entry & INDEX_MASK) - 1;
            if ((entry & TAG_MASK) == tag && equal(index, key)) return {index, false};
        }
    }
    std::pair<std::uint32_t, bool> insert(const std::uint64_t* key) {
        return insert(key, hash(key));
    }
    // The search hashes a state's successors together and asks for their slots early, so the
    // memory waits overlap instead of coming one after another.
    void prefetchSlot(std::uint64_t hash) const {
        __builtin_prefetch(slots_.data() + slotOf(hash));
    }
    // The first state along the key's probe with the key's tag, likely the key itself; NONE
    // when there is none among the first few slots. Only a hint: the table may change before
    // the insert.
    std::uint32_t likelyIndex(std::uint64_t hash) const {
        const std::size_t mask = slots_.size() - 1;
        const std::uint32_t tag = tagOf(hash);
        std::size_t slot = slotOf(hash);
        for (int probe = 0; probe < 4; ++probe, slot = (slot + 1) & mask) {
            const std::uint32_t entry = slots_[slot];
            if (entry == EMPTY) return NONE;
            if ((entry & TAG_MASK) == tag) return (entry & INDEX_MASK) - 1;
        }
        return NONE;
    }
    void prefetchKey(std::uint32_t index) const { keys_.prefetch(index); }
    // Copies state `index`'s key out: `keyWords` words.
    void key(std::uint32_t index, std::uint64_t* key) const { keys_.read(index, key); }
    std::size_t size() const { return keys_.size(); }
    // Memory held by the keys and the table.
    std::size_t bytes() const { return keys_.bytes() + slots_.size() * sizeof(std::uint32_t); }

private:
    // A slot holds the state's number plus one (zero is empty) in its low bits and bits of the
    // hash the home slot is not taken from in its high bits, so most probes that meet another
    // state never read its key. Growing reads the keys in order and hashes them again.
    static constexpr std::uint32_t EMPTY = 0;
    static constexpr std::uint32_t INDEX_MASK = (1U << 27U) - 1;
    static constexpr std::uint32_t TAG_MASK = ~INDEX_MASK;
    static std::uint32_t tagOf(std::uint64_t hash) {
        return static_cast<std::uint32_t>(hash) & TAG_MASK;
    }
    std::size_t slotOf(std::uint64_t hash) const {
        return static_cast<std::size_t>(hash >> shift_);
    }
    std::size_t keyWords_;
    // How full the table may get, in quarters: a key of one word leaves room in a state's
    // bytes for a table at most half full, whose probes are shorter and meet fewer other
    // states; longer keys keep it three quarters full.
    std::size_t fullQuarters_;
    int shift_;
    PackedKeys keys_;
    std::vector<std::uint32_t, HugePageAllocator<std::uint32_t>> slots_;

    std::uint64_t hashWords(const std::uint64_t* key) const;
    bool equal(std::uint32_t index, const std::uint64_t* key) const {
        return keys_.equals(index, key);
    }
    void place(std::uint32_t index, std::uint64_t hash);
    // Out of line: most keys the search looks up are there already.
    std::uint32_t add(const std::uint64_t* key, std::size_t slot, std::uint32_t tag);
    void grow();
};

} // namespace pebblix
