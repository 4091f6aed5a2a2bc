// An open-addressing set of packed states that numbers each state by insertion order.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace pebblix {

class StateSet {
public:
    explicit StateSet(int keyWords);
    // The number of the key, and whether this call added it.
    std::pair<std::uint32_t, bool> insert(const std::uint64_t* key);
    const std::uint64_t* key(std::uint32_t index) const {
        return keys_.data() + static_cast<std::size_t>(index) * keyWords_;
    }
    std::size_t size() const { return count_; }

private:
    // A slot holds the state's number in the low half and its hash's top bits in the high
    // half, so most probes never touch the keys themselves.
    static constexpr std::uint64_t EMPTY = ~std::uint64_t{0};
    std::size_t keyWords_;
    std::vector<std::uint64_t> keys_;
    std::vector<std::uint64_t> slots_;
    std::size_t count_ = 0;

    std::uint64_t hash(const std::uint64_t* key) const;
    bool equal(std::uint32_t index, const std::uint64_t* key) const;
    void grow();
};

} // namespace pebblix
