// Levels are searched one per core: a folder's report comes back in file order, the same on any
// number of cores.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace leveltool {

// At most four searches at once: each may hold its full state table in memory.
inline unsigned searchWorkers() { return std::clamp(std::thread::hardware_concurrency(), 1u, 4u); }

// Calls `job(i)` for every i below `count` on up to searchWorkers() threads and returns the
// results in index order.
template <class Result, class Job> std::vector<Result> forEachLevel(std::size_t count, Job job) {
    std::vector<Result> results(count);
    std::atomic<std::size_t> next{0};
    {
        std::vector<std::jthread> workers;
        const std::size_t threads = std::min<std::size_t>(searchWorkers(), count);
        for (std::size_t w = 0; w < threads; ++w)
            workers.emplace_back([&] {
                for (std::size_t i; (i = next++) < count;) results[i] = job(i);
            });
    } // joined here, before the results leave
    return results;
}

// printf into a string, for a line of a report that is printed later.
[[gnu::format(printf, 2, 3)]] inline void appendf(std::string& out, const char* format, ...) {
    va_list args, again;
    va_start(args, format);
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length > 0) {
        const std::size_t start = out.size();
        out.resize(start + static_cast<std::size_t>(length) + 1);
        std::vsnprintf(out.data() + start, static_cast<std::size_t>(length) + 1, format, again);
        out.pop_back(); // the terminating zero
    }
    va_end(again);
}

} // namespace leveltool
