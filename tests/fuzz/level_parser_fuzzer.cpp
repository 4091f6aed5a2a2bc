// Fuzz target: the level reader answers any text with a level or a placed message, and whatever
// it accepts the writer gives back unchanged.
#include "leveldata/LevelParser.h"
#include "leveldata/LevelWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const pebblix::LevelParseResult first = pebblix::parseLevel(text, "fuzz.level");
    if (!first.ok()) {
        // A refusal names its place: "fuzz.level:LINE:COLUMN: ...".
        if (first.error.rfind("fuzz.level:", 0) != 0) __builtin_trap();
        return 0;
    }
    const std::string written = pebblix::writeLevel(*first.level);
    const pebblix::LevelParseResult again = pebblix::parseLevel(written, "written.level");
    if (!again.ok() || !(*again.level == *first.level)) __builtin_trap();
    // The written text is the level's one canonical form.
    if (pebblix::writeLevel(*again.level) != written) __builtin_trap();
    return 0;
}
