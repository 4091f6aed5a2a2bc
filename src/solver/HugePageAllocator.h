// An allocator for the search's big tables that asks the system for 2 MB pages where it can.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace pebblix {

// The state table is probed at random across tens of megabytes; with small pages nearly every
// probe also misses the address cache, which costs about as much as the probe itself.
template <typename T> class HugePageAllocator {
public:
    using value_type = T;
    static constexpr std::size_t HUGE_PAGE = std::size_t{2} << 20U;

    HugePageAllocator() = default;
    template <typename U> explicit HugePageAllocator(const HugePageAllocator<U>& /*other*/) {}

    T* allocate(std::size_t count) {
        const std::size_t bytes = count * sizeof(T);
        if (bytes < HUGE_PAGE) return static_cast<T*>(::operator new(bytes));
        const std::size_t rounded = (bytes + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE;
        void* memory = std::aligned_alloc(HUGE_PAGE, rounded);
        if (memory == nullptr) throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
        madvise(memory, rounded, MADV_HUGEPAGE); // only a hint: small pages work as well
#endif
        return static_cast<T*>(memory);
    }
    void deallocate(T* memory, std::size_t count) {
        if (count * sizeof(T) < HUGE_PAGE) {
            ::operator delete(memory);
        } else {
            std::free(memory);
        }
    }
    friend bool operator==(const HugePageAllocator&, const HugePageAllocator&) { return true; }
};

} // namespace pebblix
