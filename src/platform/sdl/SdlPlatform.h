// SdlPlatform: what the game asks of the device — phone or not, and the per-user data folder.
#pragma once

#include <filesystem>
#include <optional>

namespace platform::sdl {

class SdlPlatform {
public:
    // Android and iOS count as phones.
    static bool isPhone();
    // SDL's per-user folder for the game (created by SDL), if the platform has one.
    static std::optional<std::filesystem::path> prefPath();
};

} // namespace platform::sdl
