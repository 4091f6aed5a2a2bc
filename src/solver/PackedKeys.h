// Keys of a fixed number of bits laid end to end: a key takes its bits and no more, and
// nothing is copied as the array grows.
#pragma once

#include "solver/HugePageAllocator.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pebblix {

class PackedKeys {
public:
    // `keyBits` from 1 up; a key is handed over and back as `words()` words, low bits first,
    // with the bits past `keyBits` zero.
    explicit PackedKeys(int keyBits)
        : bits_(static_cast<std::size_t>(keyBits)), words_((bits_ + 63) / 64),
          lastMask_(bits_ % 64 == 0 ? ~std::uint64_t{0} : (std::uint64_t{1} << (bits_ % 64)) - 1),
          // Two words more than the keys fill, so that a key's last word can always be read
          // together with the next.
          blockWords_((BLOCK * bits_ + 63) / 64 + 2) {}
    PackedKeys(const PackedKeys&) = delete;
    PackedKeys& operator=(const PackedKeys&) = delete;
    ~PackedKeys() {
        for (std::uint64_t* block : blocks_)
            HugePageAllocator<std::uint64_t>().deallocate(block, blockWords_);
    }

    std::size_t words() const { return words_; }
    std::size_t size() const { return size_; }
    // Memory held, whole blocks counted.
    std::size_t bytes() const { return blocks_.size() * blockWords_ * sizeof(std::uint64_t); }

    void append(const std::uint64_t* key) {
        if ((size_ & (BLOCK - 1)) == 0) {
            std::uint64_t* block = HugePageAllocator<std::uint64_t>().allocate(blockWords_);
            std::fill_n(block, blockWords_, 0); // keys are put in by setting their bits
            blocks_.push_back(block);
        }
        const Place at = place(size_++);
        for (std::size_t i = 0; i < words_; ++i) {
            const std::uint64_t word = i + 1 == words_ ? key[i] & lastMask_ : key[i];
            at.word[i] |= word << at.shift;
            if (at.shift != 0) at.word[i + 1] |= word >> (64U - at.shift);
        }
    }
    void read(std::size_t index, std::uint64_t* key) const {
        const Place at = place(index);
        if (words_ <= 2) { // most keys: two shifts across word pairs
            key[0] = low(at, 0);
            if (words_ == 2) key[1] = low(at, 1) & lastMask_;
            else key[0] &= lastMask_;
            return;
        }
        for (std::size_t i = 0; i < words_; ++i) key[i] = low(at, i);
        key[words_ - 1] &= lastMask_;
    }
    bool equals(std::size_t index, const std::uint64_t* key) const {
        const Place at = place(index);
        if (words_ == 1) return (low(at, 0) & lastMask_) == key[0];
        if (words_ == 2) return low(at, 0) == key[0] && (low(at, 1) & lastMask_) == key[1];
        for (std::size_t i = 0; i < words_; ++i) {
            const std::uint64_t word = i + 1 == words_ ? low(at, i) & lastMask_ : low(at, i);
            if (word != key[i]) return false;
        }
        return true;
    }
    void prefetch(std::size_t index) const { __builtin_prefetch(place(index).word); }

private:
    static constexpr std::size_t BLOCK_BITS = 16;
    static constexpr std::size_t BLOCK = std::size_t{1} << BLOCK_BITS; // keys per block

    struct Place {
        std::uint64_t* word; // the word the key begins in
        unsigned shift;      // its first bit there
    };
    // Word `i` of the key at `at`, before the last word's mask.
    static std::uint64_t low(const Place& at, std::size_t i) {
        __extension__ using Wide = unsigned __int128;
        const Wide pair = (static_cast<Wide>(at.word[i + 1]) << 64U) | at.word[i];
        return static_cast<std::uint64_t>(pair >> at.shift);
    }
    Place place(std::size_t index) const {
        const std::size_t bit = (index & (BLOCK - 1)) * bits_;
        return {blocks_[index >> BLOCK_BITS] + bit / 64, static_cast<unsigned>(bit % 64)};
    }

    std::size_t bits_;
    std::size_t words_;
    std::uint64_t lastMask_;
    std::size_t blockWords_;
    std::vector<std::uint64_t*> blocks_;
    std::size_t size_ = 0;
};

} // namespace pebblix
