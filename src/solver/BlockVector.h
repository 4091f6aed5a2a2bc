// A growing array kept in fixed blocks: nothing is copied as it grows, and it holds little
// more memory than its elements need.
#pragma once

#include "solver/HugePageAllocator.h"

#include <cstddef>
#include <type_traits>
#include <vector>

namespace pebblix {

// `T` must be trivially copyable: new entries are not initialised.
template <typename T, std::size_t BLOCK_BITS = 18> class BlockVector {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    static constexpr std::size_t BLOCK = std::size_t{1} << BLOCK_BITS;

    // `width` elements per entry: entry `i` is `width` elements starting at `at(i)`.
    explicit BlockVector(std::size_t width = 1) : width_(width) {}
    BlockVector(const BlockVector&) = delete;
    BlockVector& operator=(const BlockVector&) = delete;
    ~BlockVector() {
        for (T* block : blocks_) HugePageAllocator<T>().deallocate(block, BLOCK * width_);
    }

    // Room for one more entry at the end, for the caller to fill.
    T* append() {
        if ((size_ & (BLOCK - 1)) == 0) {
            blocks_.push_back(HugePageAllocator<T>().allocate(BLOCK * width_));
        }
        return at(size_++);
    }
    T* at(std::size_t i) { return blocks_[i >> BLOCK_BITS] + (i & (BLOCK - 1)) * width_; }
    const T* at(std::size_t i) const {
        return blocks_[i >> BLOCK_BITS] + (i & (BLOCK - 1)) * width_;
    }
    T& operator[](std::size_t i) { return *at(i); }
    const T& operator[](std::size_t i) const { return *at(i); }
    std::size_t size() const { return size_; }
    // Memory held, whole blocks counted.
    std::size_t bytes() const { return blocks_.size() * BLOCK * width_ * sizeof(T); }

private:
    std::size_t width_;
    std::vector<T*> blocks_;
    std::size_t size_ = 0;
};

} // namespace pebblix
