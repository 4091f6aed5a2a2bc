// Fuzz target: the settings reader answers any text with values or an error, and what it
// accepts is written back to text that reads as the same values.
#include "engine/content/PrefsStore.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

namespace {

bool same(const engine::PrefsStore::Values& a, const engine::PrefsStore::Values& b) {
    if (a.size() != b.size()) return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
        if (ia->first != ib->first || ia->second.index() != ib->second.index()) return false;
        if (auto* i = std::get_if<std::int32_t>(&ia->second)) {
            if (*i != std::get<std::int32_t>(ib->second)) return false;
            continue;
        }
        float x = std::get<float>(ia->second), y = std::get<float>(ib->second);
        // A NaN reads back as a NaN; its payload is not kept. Every other value bit for bit.
        if (std::isnan(x) ? !std::isnan(y)
                          : std::bit_cast<std::uint32_t>(x) != std::bit_cast<std::uint32_t>(y))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto values = engine::PrefsStore::parse(text, &error);
    if (!values) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    const std::string written = engine::PrefsStore::format(*values);
    auto again = engine::PrefsStore::parse(written, &error);
    if (!again || !same(*again, *values)) __builtin_trap();
    return 0;
}
