// Platform identity and the per-user folder through SDL.
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <string_view>

namespace platform::sdl {

bool SdlPlatform::isPhone() {
    std::string_view name = SDL_GetPlatform();
    return name == "Android" || name == "iOS";
}

std::optional<std::filesystem::path> SdlPlatform::prefPath() {
    char* path = SDL_GetPrefPath("Pebblix", "Pebblix");
    if (!path) return std::nullopt;
    std::filesystem::path result(path);
    SDL_free(path);
    return result;
}

} // namespace platform::sdl
