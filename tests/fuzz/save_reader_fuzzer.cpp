// Fuzz target: the save-file reader must answer any bytes with values or an error, never a crash.
#include "engine/content/NrbfIntArrayCodec.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::NrbfIntArrayCodec codec("PlayerData", "score", "Pebblix");
    std::string error;
    auto values = codec.read(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    // Whatever it accepts must survive a round trip.
    if (values) {
        auto again = codec.read(codec.write(*values));
        if (!again || *again != *values) __builtin_trap();
    }
    return 0;
}
