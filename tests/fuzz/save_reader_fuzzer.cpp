// Fuzz target: the save-file reader must answer any bytes with values or an error, never a crash.
#include "engine/content/NrbfIntArrayCodec.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::NrbfIntArrayCodec codec("PlayerData", "score", "Pebblix");
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error, damagedEnd;
    auto values = codec.read(bytes, &error);
    // Whatever it accepts must survive a round trip.
    if (values) {
        auto again = codec.read(codec.write(*values));
        if (!again || *again != *values) __builtin_trap();
    }
    // The reading that recovers a file with a damaged end accepts everything the strict one
    // does, with the same values, and says what was damaged exactly when the strict one refused.
    auto recovered = codec.read(bytes, &error, &damagedEnd);
    if (values && (!recovered || *recovered != *values || !damagedEnd.empty())) __builtin_trap();
    if (!values && recovered && damagedEnd.empty()) __builtin_trap();
    if (recovered) {
        auto again = codec.read(codec.write(*recovered));
        if (!again || *again != *recovered) __builtin_trap();
    }
    return 0;
}
